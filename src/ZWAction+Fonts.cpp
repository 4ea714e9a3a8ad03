// ZWAction's fonts from files.
#include "ZWAction.h"

#include "platform/AppIdentity.h"

#include <filesystem>

// Turns a font file into a usable font. The name overload builds a path in the application's
// resource folder, the size overload supplies a system font as the attributes, and both end in the
// first overload, which registers the file before looking its family up by name.
std::optional<platform::Font> ZWAction::customFontWithPath(const std::string& path,
                                                           const platform::Font& attributes) {
    if (path.empty()) return std::nullopt;
    const auto families = platform::Font::registerFontFile(path);
    if (families.empty()) return std::nullopt;
    auto font = platform::Font::named(families.front(), attributes.pointSize());
    if (!font) return std::nullopt;
    return font->withBold(attributes.bold()).withItalic(attributes.italic());
}

std::optional<platform::Font> ZWAction::customFontWithPath(const std::string& path,
                                                           float fontSize) {
    return customFontWithPath(path, platform::Font::systemFont(fontSize));
}

std::optional<platform::Font> ZWAction::customTTFFontWithName(const std::string& name,
                                                              float fontSize) {
    // Without this test an empty name would ask for a file called just ".ttf".
    if (name.empty()) return std::nullopt;
    const auto path = std::filesystem::path(platform::appIdentity().resourcePath) / (name + ".ttf");
    return customFontWithPath(path.string(), fontSize);
}
