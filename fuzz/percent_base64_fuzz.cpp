// Percent and URL-safe Base64 decoding: results are UTF-8, text without escapes passes
// through, and decoded Base64 survives encoding and decoding again.
#include "platform/Utf8.h"
#include "ZWAction.h"

#include <cstdint>
#include <string>

namespace {

// Packs bytes into 6-bit digits, high bits first, with no = padding. Fewer than 6 bits wait
// between bytes, so what acc shifts off its top has already been written.
std::string encodeWebSafe(const std::string& bytes) {
    static const char* const digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += digits[(acc >> bits) & 0x3F];
        }
    }
    // Zero bits fill up the last digit: "M" (01001101) gives 19, T, then the left over 01 becomes
    // 16, Q, so "TQ".
    if (bits > 0) out += digits[(acc << (6 - bits)) & 0x3F];
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto percent = ZWAction::decodeFromPercentEscapeString(text);
    if (percent && !platform::utf8::isValid(*percent)) __builtin_trap();
    // An empty optional also differs from text, so refusing plain text traps as well.
    if (platform::utf8::isValid(text) && text.find_first_of("%+") == std::string::npos && percent != text)
        __builtin_trap();

    const auto base64 = ZWAction::decodeBase64Pro(text);
    if (base64) {
        if (!platform::utf8::isValid(*base64)) __builtin_trap();
        // Decoding to no bytes still counts as a value: its encoding, "", must then decode to an
        // empty string, not to nothing.
        if (ZWAction::decodeBase64Pro(encodeWebSafe(*base64)) != base64) __builtin_trap();
    }
    return 0;
}
