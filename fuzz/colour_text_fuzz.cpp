// Colour text, both parsers: a colour exactly for 6 or 8 characters, every component in
// 0..1, and plain hexadecimal text comes back from asHexString.
#include "Extras/NSColor_ZWExtras.h"
#include "platform/Utf8.h"
#include "ZWAction.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

// Length is counted in characters, not bytes: "é12345" has 7 bytes but 6 characters, so it must
// give a colour.
void check(const std::optional<platform::Color>& c, const std::string& text) {
    const std::size_t count = platform::utf8::count(text);
    if (c.has_value() != (count == 6 || count == 8)) __builtin_trap();
    if (!c) return;
    // The range test is negated so that NaN, which fails both comparisons, traps too.
    for (double v : {c->red, c->green, c->blue, c->alpha})
        if (!(v >= 0 && v <= 1)) __builtin_trap();
    bool allHex = true;
    for (char ch : text)
        allHex = allHex && std::isxdigit(static_cast<unsigned char>(ch));
    // Hex digits are single bytes, so text is 6 or 8 bytes long and the subtraction cannot wrap.
    // With 8, the first two are not compared: "80ff0000" must come back as "#FF0000".
    if (allHex) {
        std::string rgb = text.substr(text.size() - 6);
        for (char& ch : rgb)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (NSColor_ZWExtras::asHexString(*c) != "#" + rgb) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(ZWAction::getColorFromStr(text), text);
    check(ZWAction::getColorFromStrByScan(text), text);
    return 0;
}
