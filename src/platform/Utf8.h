// Character-level helpers for UTF-8 text: lengths and offsets count characters (code
// points), and a byte that starts no valid sequence counts as one character of its own, so
// splitting at these offsets never cuts a valid character in two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::utf8 {

// Bytes taken by the character starting at byte offset i (1..4; 1 for an invalid byte, 0 at
// or past the end).
std::size_t sequenceLength(std::string_view text, std::size_t i);

// Whether the whole text is well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool isValid(std::string_view text);

// Number of characters in the text.
std::size_t count(std::string_view text);

// Byte offset of character n (the text's size when n is at or past the end).
std::size_t byteOffset(std::string_view text, std::size_t n);

// The code point starting at byte offset i, and its length in bytes through len; an invalid
// byte decodes as U+FFFD with length 1.
char32_t decode(std::string_view text, std::size_t i, std::size_t* len = nullptr);

// Appends the UTF-8 form of a code point (values that are not scalar values give U+FFFD).
void append(std::string& out, char32_t c);

// Space separators (Unicode Zs) and the tab.
bool isBlank(char32_t c);
// Blanks, line and paragraph separators, U+000A..U+000D and U+0085.
bool isBlankOrNewline(char32_t c);

// Each character as its own string, in order.
std::vector<std::string> characters(std::string_view text);

} // namespace platform::utf8
