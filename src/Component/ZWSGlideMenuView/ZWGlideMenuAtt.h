// The look of a glide menu: cell outline and gradient colours (unselected and selected), the
// menu's background, the group buttons' title indent, and a few values kept for the host. One
// object is shared by the menu view and every cell it makes; a skin replaces it from the
// skin folder's settings file.
#pragma once

#include "platform/Color.h"
#include "platform/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZWGlideMenuAtt {
public:
    // The settings file's base name; the file is "<skin path>ZWComponent-setting.plist".
    static constexpr const char* kSettingsFileName = "ZWComponent-setting";
    // The dictionary of the settings file that holds the glide menu's entries.
    static constexpr const char* kSettingsKey = "ZWGlideMenuView";

    ZWGlideMenuAtt() = default;

    // A colour that is none is not painted.
    std::optional<platform::Color> itemFameColor = platform::Color::black();
    std::optional<platform::Color> itemSelFameColor = platform::Color::black();
    std::optional<platform::Color> itemGroundColorA =
        platform::Color::calibratedRGB(0.5, 0.5, 0.5, 0.8);
    std::optional<platform::Color> itemGroundColorB = platform::Color::calibratedRGB(1, 1, 1, 0.8);
    std::optional<platform::Color> itemSelGroundColorA =
        platform::Color::calibratedRGB(1, 216.0 / 255.0, 0, 0.8);
    std::optional<platform::Color> itemSelGroundColorB =
        platform::Color::calibratedRGB(1, 216.0 / 255.0, 0, 0.8);
    // Kept for the host; the framework draws nothing with it.
    std::optional<platform::Color> itemFontColor = platform::Color::black();
    // Fill of the menu view and of its picture area.
    std::optional<platform::Color> backGroundColor = platform::Color::black();
    // Kept for the host; the framework does not read them.
    float itemAlpha = 0.8f;
    float itemSelAlpha = 0.8f;
    // Points from a group button's left edge to its title.
    int buttonLeftSpace = 5;

    // Replaces the attributes from "<path>ZWComponent-setting.plist" (the skin path ends in
    // a slash; none is added). A file that is missing, not a regular file, larger than the
    // property-list limit, not a property list, or without a "ZWGlideMenuView" dictionary
    // changes nothing; otherwise all eight colours and buttonLeftSpace are set from it, a
    // missing entry giving none (colours) or 0. No path: nothing is read.
    void loadDataFromPath(const std::optional<std::string>& path);

    // "RRGGBB" (opaque) or "AARRGGBB", hexadecimal digits of either case and nothing else,
    // as a device RGB colour; none for any other text.
    static std::optional<platform::Color> getColor(const std::optional<std::string>& text);

    // buttonLeftSpace from a settings value: numbers truncate and saturate to 32 bits (NaN is
    // 0), booleans are 1 and 0, text is read as a decimal integer (leading blanks and one
    // sign, up to the first non-digit, saturating); anything else is 0.
    static int leftSpaceFromValue(const platform::Value& value);
};

using ZWGlideMenuAttPtr = std::shared_ptr<ZWGlideMenuAtt>;
