// Truncation to a length and to a width with the system font: valid text stays valid, a
// truncation fits its width (unless only the ellipsis is left) and keeps the ellipsis.
// Input: mode byte, four bytes of width, one byte of font size, then the text.
#include "Extras/ZWExtras.h"
#include "platform/Utf8.h"
#include "platform/Application.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    platform::Application::init(*argc, *argv, platform::DisplayMode::Headless);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6 || size > 512) return 0;
    const int64_t mode = data[0] % 8;
    float width;
    std::memcpy(&width, data + 1, sizeof width);
    platform::TextAttributes attributes;
    attributes.font = platform::Font::systemFont(1 + data[5] % 64);
    const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);
    const bool valid = platform::utf8::isValid(text);
    const std::size_t count = platform::utf8::count(text);

    std::string cut = text;
    const uint32_t length = data[5];
    ZWExtras::truncateToLength(cut, length, mode);
    if (valid && !platform::utf8::isValid(cut)) __builtin_trap();
    if (platform::utf8::count(cut) != (count <= length ? count : length + 1u)) __builtin_trap();

    std::string s = text;
    ZWExtras::truncateToWidth(s, width, mode, attributes);
    if (valid && !platform::utf8::isValid(s)) __builtin_trap();
    if (s != text) {
        if (s.find(ZWExtras::ellipsisString()) == std::string::npos) __builtin_trap();
        const double w = ZWExtras::getWidthByAtr(s, attributes).width;
        if (s != ZWExtras::ellipsisString() && static_cast<float>(w) > width) __builtin_trap();
    }
    return 0;
}
