// ZWAction's conversions between text, numbers and colours.
#include "ZWAction.h"

#include "platform/Utf8.h"
#include "platform/AppIdentity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Converts between text and numbers, times, colours, character lists and encoded forms, mostly as
// stateless functions on UTF-8 strings. Optional inputs let callers pass a missing text; depending
// on the function it comes back as nullopt or as a neutral value such as 0, false or an empty
// string. The two colour functions share colorFromText and differ only in how they read a pair
// that is not two plain hex digits. The random generator is the one piece of state kept between
// calls.
inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 folds upper-case ASCII letters to lower case, so A (0x41) becomes a (0x61).
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

bool isCSpace(char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// strtoul(text, nullptr, 16) on a 64-bit unsigned long, without the locale or a NUL.
uint64_t readHexLikeStrtoul(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isCSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // The prefix is skipped only when a hex digit follows it. For "0xg" the 0 is read as the
    // number and the scan stops at the x, giving 0. The length test comes first so that s[i + 2]
    // stays inside the view.
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] | 0x20) == 'x' && hexDigit(s[i + 2]) >= 0)
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0) break;
        // If any of the top four bits is set, the next shift would push it out. The flag stays
        // set, and the remaining digits are still consumed.
        if (value > (std::numeric_limits<uint64_t>::max() >> 4)) overflow = true;
        value = (value << 4) | static_cast<uint64_t>(d);
    }
    if (overflow) return std::numeric_limits<uint64_t>::max();
    // A minus sign negates modulo 2^64, so "-1" becomes the largest value, whose low 32 bits
    // intValueByHex turns into -1. Overflow is answered before this line and ignores the sign.
    return negative ? 0 - value : value;
}

// A hexadecimal scanner over one pair of characters: blanks and line ends skipped, an
// optional 0x, then digits; nullopt when no digit follows.
std::optional<unsigned> scanHexPair(std::string_view s) {
    std::size_t i = 0, len = 0;
    // Steps by whole decoded characters, because a blank outside ASCII takes several bytes.
    while (i < s.size() && platform::utf8::isBlankOrNewline(platform::utf8::decode(s, i, &len)))
        i += len;
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] | 0x20) == 'x' && hexDigit(s[i + 2]) >= 0)
        i += 2;
    if (i >= s.size() || hexDigit(s[i]) < 0) return std::nullopt;
    unsigned value = 0;
    for (; i < s.size() && hexDigit(s[i]) >= 0; ++i)
        value = (value << 4) | static_cast<unsigned>(hexDigit(s[i]));
    return value;
}

enum class PairReader { IntValueByHex, Scanner };

// getIntValueByHex on a view: the text ends at a NUL, as a C string would.
int intValueByHex(std::string_view s) {
    s = s.substr(0, s.find('\0'));
    // Only the low 32 bits are kept, so "FFFFFFFF" gives -1, and so does a number too long for 64
    // bits.
    return static_cast<int>(static_cast<uint32_t>(readHexLikeStrtoul(s)));
}

std::optional<platform::Color> colorFromText(const std::optional<std::string>& text,
                                             PairReader reader) {
    // Six characters need at least 6 bytes and eight need at most 32, so other lengths are refused
    // before any decoding.
    if (!text || text->size() < 6 || text->size() > 32) return std::nullopt; // 8 × 4 bytes
    const std::string_view s = *text;
    // Byte offsets of the characters, so that a pair is two characters, not two bytes.
    std::size_t starts[9];
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += platform::utf8::sequenceLength(s, i)) {
        // Stops before a ninth character is stored; the ninth slot of starts is reserved for the
        // end offset.
        if (count == 8) return std::nullopt;
        starts[count++] = i;
    }
    if (count != 6 && count != 8) return std::nullopt;
    // The end offset lets pair() find where the last pair stops in the same way as for the others.
    starts[count] = s.size();
    auto pair = [&](std::size_t at) { return s.substr(starts[at], starts[at + 2] - starts[at]); };
    // Every component gets a value: a pair that is not hexadecimal reads as 0, and a sign
    // that would make it negative is clamped to 0..255.
    auto plain = [&](std::string_view p) { // two hex digits: both readers agree
        return p.size() == 2 && hexDigit(p[0]) >= 0 && hexDigit(p[1]) >= 0;
    };
    auto scanned = [&](std::size_t at) -> unsigned {
        const std::string_view p = pair(at);
        if (plain(p)) return static_cast<unsigned>(hexDigit(p[0]) * 16 + hexDigit(p[1]));
        return scanHexPair(p).value_or(0);
    };
    auto component = [&](std::size_t at) -> unsigned {
        // The readers part only on odd pairs: for "+5" the scanner finds no digit and gives 0,
        // while the other reader accepts the sign and gives 5.
        if (reader == PairReader::Scanner || plain(pair(at))) return scanned(at);
        return static_cast<unsigned>(std::clamp(intValueByHex(pair(at)), 0, 255));
    };
    unsigned alpha = 255;
    std::size_t at = 0;
    // With eight characters the first pair is the alpha, which is read by the scanner whichever
    // reader was asked for. "80FF0000" gives alpha 128, red 255, green 0 and blue 0; six
    // characters leave alpha at 255.
    if (count == 8) {
        alpha = scanned(0);
        at = 2;
    }
    const unsigned r = component(at), g = component(at + 2), b = component(at + 4);
    auto unit = [](unsigned v) { return static_cast<double>(static_cast<float>(v) / 255.0f); };
    return platform::Color::deviceRGB(unit(r), unit(g), unit(b), unit(alpha));
}

// Truncates toward zero and saturates at the int64 range; NaN gives 0.
int64_t saturatingToInt64(float v) {
    if (std::isnan(v)) return 0;
    // This power of two is exact as a float, whereas the largest int64 is not. The comparison
    // includes equality because casting 2^63 itself to int64 is undefined.
    constexpr float kLimit = 9223372036854775808.0f; // 2^63
    if (v >= kLimit) return std::numeric_limits<int64_t>::max();
    if (v <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

uint32_t systemRandom() {
    // Seeded once, on the first call, and then kept for the life of the process.
    static std::mt19937 engine{std::random_device{}()};
    return static_cast<uint32_t>(engine());
}

} // namespace

std::string ZWAction::getStrFromInt(int value) {
    return std::to_string(value);
}

std::string ZWAction::getStrFromFloat(float value) {
    char buf[64];
    // Writes the shortest digits that read back as the same float, independent of the locale, so
    // 0.1f gives "0.1". No terminator is written, hence the string is built up to res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string ZWAction::getStrFromBool(bool value) {
    return value ? "1" : "0";
}

bool ZWAction::getBoolFromStr(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    std::string lower = *text;
    // Folds ASCII letters only, so "YES" and "True" count whatever the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "true" || lower == "yes";
}

int ZWAction::getIntValueByHex(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    return intValueByHex(*text);
}

std::string ZWAction::getTwoZeroStr(int value) {
    // The two zeros guarantee enough characters to cut from: 7 becomes "007" and then "07", while
    // 123 keeps only "23".
    const std::string s = "00" + std::to_string(value);
    return s.substr(s.size() - 2);
}

std::string ZWAction::getStrFromTime(int64_t seconds) {
    // 3725 seconds give 1 hour with 125 left, then 2 minutes and 5 seconds: "01:02:05".
    const int64_t hours = seconds / 3600;
    const int64_t rest = seconds - hours * 3600;
    const int64_t minutes = rest / 60;
    const int64_t secs = rest - minutes * 60;
    // Hours beyond the int range wrap (well defined); only their last two digits show.
    return getTwoZeroStr(static_cast<int>(hours)) + ":" + getTwoZeroStr(static_cast<int>(minutes)) +
           ":" + getTwoZeroStr(static_cast<int>(secs));
}

std::string ZWAction::getNonullStr(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

std::optional<std::string> ZWAction::getTrimStr(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string_view s = *text;
    std::size_t begin = 0, len = 0;
    while (begin < s.size() && platform::utf8::isBlank(platform::utf8::decode(s, begin, &len)))
        begin += len;
    // Walk forward to find where the trailing run of blanks starts.
    std::size_t end = begin, i = begin;
    while (i < s.size()) {
        const bool blank = platform::utf8::isBlank(platform::utf8::decode(s, i, &len));
        i += len;
        // The end moves only past a character that is not blank, so inner blanks stay and trailing
        // ones fall away. A text of blanks alone gives an empty string, not nullopt.
        if (!blank) end = i;
    }
    return std::string(s.substr(begin, end - begin));
}

std::optional<std::vector<std::string>>
ZWAction::getStrArr(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return platform::utf8::characters(*text);
}

std::string ZWAction::getStrFromArr(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += p;
    return out;
}

std::optional<std::string> ZWAction::replaceStr(const std::optional<std::string>& source,
                                                const std::string& old, const std::string& newStr) {
    if (!source) return std::nullopt;
    // An empty search text would match at every position without advancing, and the loop below
    // would not end.
    if (old.empty()) return source;
    // UTF-8 is self-synchronising: a match of whole characters starts on a character.
    std::string out;
    std::size_t from = 0;
    // The search resumes after the match in the source, so inserted text is not searched again:
    // replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t at; (at = source->find(old, from)) != std::string::npos;
         from = at + old.size()) {
        out.append(*source, from, at - from);
        out += newStr;
    }
    out.append(*source, from, std::string::npos);
    return out;
}

int ZWAction::getStrIndexFromArr(const std::vector<std::string>& array, const std::string& str) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (array[i] == str)
            return i > static_cast<std::size_t>(std::numeric_limits<int>::max())
                       ? -1
                       : static_cast<int>(i);
    return -1;
}

std::optional<std::string> ZWAction::getStrFromChar(const char* bytes) {
    if (!bytes) return std::nullopt;
    std::string s(bytes);
    // Bytes that are not valid UTF-8 give nullopt; the overload with a length accepts them.
    if (!platform::utf8::isValid(s)) return std::nullopt;
    return s;
}

std::string ZWAction::getStrFromChar(const char* bytes, int len) {
    std::string out;
    if (!bytes) return out;
    // Each byte is appended as a code point from 0 to 255, and the unsigned cast keeps bytes above
    // 0x7F from turning negative. A NUL does not end the loop, and a length of zero or less gives
    // an empty string.
    for (int i = 0; i < len; ++i)
        platform::utf8::append(out, static_cast<unsigned char>(bytes[i]));
    return out;
}

bool ZWAction::setCharByStr(char* buffer, std::size_t capacity,
                            const std::optional<std::string>& text) {
    if (!buffer || capacity == 0) return false;
    const std::string_view s = text ? std::string_view(*text) : std::string_view();
    std::size_t n = 0;
    while (n < s.size()) {
        const std::size_t len = platform::utf8::sequenceLength(s, n);
        // One byte is held back for the terminator, and a character that does not fit whole is
        // left out. With capacity 4, "aéé" (5 bytes) is cut to "aé" and the result is false.
        if (n + len > capacity - 1) break;
        n += len;
    }
    if (n > 0) std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return n == s.size();
}

std::string ZWAction::getLanStr(const std::string& key) {
    return platform::localizedString(key);
}

std::optional<std::string>
ZWAction::decodeFromPercentEscapeString(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string out;
    out.reserve(text->size());
    const std::string& s = *text;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A plus stands for a space, so a literal plus has to arrive as %2B.
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Both digits must be present: "%4" at the end fails the whole text instead of being
            // copied through.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    // Checked only once everything is joined, because a character such as %C3%A9 is valid only
    // when its bytes stand together.
    if (!platform::utf8::isValid(out)) return std::nullopt;
    return out;
}

std::optional<std::string> ZWAction::decodeBase64Pro(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view s = *text;
    if (!s.empty() && s.size() % 4 == 0) {
        // Padding: one or two "=" ending a whole group; any other "=" is rejected below.
        if (s.back() == '=') s.remove_suffix(1);
        if (!s.empty() && s.back() == '=') s.remove_suffix(1);
    }
    if (s.size() % 4 == 1) return std::nullopt; // a lone character carries no whole byte
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        // Minus and underscore take the places 62 and 63, as in the URL variant of Base64; plus
        // and slash are rejected.
        if (c == '-') return 62;
        if (c == '_') return 63;
        return -1;
    };
    std::string out;
    out.reserve(s.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : s) {
        const int v = value(c);
        if (v < 0) return std::nullopt;
        // At most 12 bits are pending at a time, so the mask drops only bits already written out.
        // For "TQ==" the 12 bits give the byte "M", and the four left over are discarded.
        acc = ((acc << 6) | static_cast<uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    if (!platform::utf8::isValid(out)) return std::nullopt;
    return out;
}

float ZWAction::getRandf(float min, float max) {
    return getRandf(min, max, systemRandom);
}

// Draws from a grid of 1/10000 steps that starts at min and, when max is larger, leaves max out.
// For 0 and 1 the remainder runs from 0 to 9999, so the largest result is 0.9999.
float ZWAction::getRandf(float min, float max, const RandomSource& random) {
    const int64_t low = saturatingToInt64(min * 10000.0f);
    const int64_t high = saturatingToInt64(max * 10000.0f);
    // The difference of two int64 values may need 65 bits, hence the wider type.
    const __int128 span = static_cast<__int128>(high) - low;
    if (span == 0) return min; // no grid point between them
    const uint32_t r = random ? random() : systemRandom();
    const __int128 magnitude = span < 0 ? -span : span;
    const __int128 grid = low + static_cast<__int128>(r) % magnitude;
    const auto v = static_cast<int64_t>(std::clamp<__int128>(
        grid, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
    return static_cast<float>(static_cast<double>(static_cast<float>(v)) / 10000.0);
}

uint32_t ZWAction::ChangeBits(uint32_t value, uint32_t flag, bool set) {
    return set ? (value | flag) : (value & ~flag);
}

std::vector<ZWSortDescriptor> ZWAction::getDescriptor(const std::string& key, bool isAdc) {
    return {ZWSortDescriptor{key, isAdc}};
}

std::optional<platform::Color> ZWAction::getColorFromStr(const std::optional<std::string>& text) {
    return colorFromText(text, PairReader::IntValueByHex);
}

std::optional<platform::Color>
ZWAction::getColorFromStrByScan(const std::optional<std::string>& text) {
    return colorFromText(text, PairReader::Scanner);
}
