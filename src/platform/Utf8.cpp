// UTF-8 decoding by the rules of RFC 3629: shortest forms only, no surrogates, nothing
// above U+10FFFF.
#include "platform/Utf8.h"

namespace platform::utf8 {

namespace {

// Every decoding function here relies on validSequence to say whether the bytes at an offset form
// a character. isValid stops at its first 0, while sequenceLength turns that 0 into 1, so count,
// byteOffset and characters step over a bad byte and still reach the end. An offset should be the
// start of a character: one inside it lands on a continuation byte and is treated as invalid.
// append works the other way, from code point to bytes.
bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length and value of a valid sequence at i, or 0 when the bytes there are not one.
std::size_t validSequence(std::string_view s, std::size_t i, char32_t* out) {
    if (i >= s.size()) return 0;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        *out = b0;
        return 1;
    }
    std::size_t len;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte (0x80..0xBF) or a lead of 0xF8 and above.
        return 0;
    }
    // Must come before the loop, which reads up to s[i + len - 1]. The subtraction can't wrap, as
    // i < s.size() was checked above.
    if (s.size() - i < len) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) return 0;
        // Six bits per byte: E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // min catches overlong forms: C0 AF has the right shape but gives 0x2F, below 0x80, so it is
    // refused.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return len;
}

} // namespace

std::size_t sequenceLength(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    char32_t c;
    const std::size_t len = validSequence(text, i, &c);
    return len ? len : 1;
}

bool isValid(std::string_view text) {
    char32_t c;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = validSequence(text, i, &c);
        if (!len) return false;
        i += len;
    }
    return true;
}

std::size_t count(std::string_view text) {
    std::size_t n = 0;
    // The step is at least 1 while i is inside the text, so the loop ends on malformed input too.
    for (std::size_t i = 0; i < text.size(); i += sequenceLength(text, i))
        ++n;
    return n;
}

std::size_t byteOffset(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (; n > 0 && i < text.size(); --n)
        i += sequenceLength(text, i);
    return i;
}

char32_t decode(std::string_view text, std::size_t i, std::size_t* len) {
    char32_t c = 0;
    std::size_t l = validSequence(text, i, &c);
    // At or past the end this is skipped, leaving code point 0 and length 0; a real U+0000 has
    // length 1.
    if (!l && i < text.size()) {
        c = 0xFFFD;
        l = 1;
    }
    if (len) *len = l;
    return c;
}

void append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so a surrogate comes out as the three bytes EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isBlank(char32_t c) {
    return c == 0x20 || c == 0x09 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isBlankOrNewline(char32_t c) {
    return isBlank(c) || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(text, i);
        // Invalid bytes are copied unchanged, so joining the pieces gives back the original text.
        out.emplace_back(text.substr(i, len));
        i += len;
    }
    return out;
}

} // namespace platform::utf8
