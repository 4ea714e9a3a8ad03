// ZWAction's MD5 digests (RFC 1321), computed here in plain C++.
#include "ZWAction.h"

#include "platform/FileIO.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace {

// Computes MD5 digests in pieces and returns them as 32 lower-case hex digits. Md5 gathers input
// in a 64-byte block and folds each full block into four state words; finish pads the rest and
// writes those words out. Since finish changes the state, an object serves for one digest.
// getMd5String feeds it a text in one call and getMd5StringFromFile feeds it successive reads,
// while getIntFromMd5Byte only parses a number and computes no digest.
class Md5 {
public:
    // How the input is split among calls does not affect the digest. After 100 bytes one block has
    // been folded in and 36 bytes wait in m_block; a length of 0 changes nothing.
    void update(const unsigned char* data, size_t len) {
        m_length += len;
        while (len > 0) {
            const size_t take = std::min(len, sizeof m_block - m_used);
            std::memcpy(m_block + m_used, data, take);
            m_used += take;
            data += take;
            len -= take;
            if (m_used == sizeof m_block) {
                transform(m_block);
                m_used = 0;
            }
        }
    }

    std::array<unsigned char, 16> finish() {
        // Must be taken before the padding, because update counts the padding bytes in m_length
        // too.
        const uint64_t bits = m_length * 8; // modulo 2^64, as the algorithm defines it
        const unsigned char pad = 0x80;
        update(&pad, 1);
        const unsigned char zero = 0;
        // Stops at 56 to leave 8 bytes for the length. With 60 bytes waiting, the 0x80 makes 61,
        // three zeros complete that block, and 56 more open the next one.
        while (m_used != 56)
            update(&zero, 1);
        unsigned char len[8];
        for (int i = 0; i < 8; ++i)
            len[i] = static_cast<unsigned char>(bits >> (8 * i));
        // Fills the block exactly, which triggers the last transform, so m_state is final when it
        // is read below.
        update(len, 8);
        std::array<unsigned char, 16> out{};
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b)
                out[static_cast<size_t>(i * 4 + b)] =
                    static_cast<unsigned char>(m_state[i] >> (8 * b));
        return out;
    }

private:
    // The count must lie between 1 and 31, since a shift by 32 is undefined; the table S holds 4
    // to 23.
    static uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

    void transform(const unsigned char* block) {
        static constexpr uint32_t K[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
            0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
            0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
            0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
            0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
            0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
            0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
            0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
            0xeb86d391};
        static constexpr int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        uint32_t M[16];
        // Words are put together byte by byte, lowest first, so neither the host's byte order nor
        // the alignment of the block matters.
        for (int i = 0; i < 16; ++i)
            M[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 |
                   uint32_t(block[i * 4 + 2]) << 16 | uint32_t(block[i * 4 + 3]) << 24;
        uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        // The four rounds apart, each with its own function and message order, so the
        // compiler sees straight-line code (no per-step branch or modulo).
        auto step = [&](uint32_t f, int i, int g) {
            // The sums wrap modulo 2^32, as the algorithm requires. The new value is computed
            // before the four variables rotate because it needs the old a and b.
            const uint32_t next = b + rotl(a + f + K[i] + M[g], S[i]);
            a = d;
            d = c;
            c = b;
            b = next;
        };
        for (int i = 0; i < 16; ++i)
            step((b & c) | (~b & d), i, i);
        // Each round uses all 16 words once in its own order; this one begins with words 1, 6 and
        // 11.
        for (int i = 16; i < 32; ++i)
            step((d & b) | (~d & c), i, (5 * i + 1) & 15);
        for (int i = 32; i < 48; ++i)
            step(b ^ c ^ d, i, (3 * i + 5) & 15);
        for (int i = 48; i < 64; ++i)
            step(c ^ (b | ~d), i, (7 * i) & 15);
        // Adding to the previous state, not replacing it, is what makes the digest depend on all
        // earlier blocks.
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
    }

    uint32_t m_state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    unsigned char m_block[64] = {};
    size_t m_used = 0;
    uint64_t m_length = 0;
};

std::string hex(const std::array<unsigned char, 16>& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

} // namespace

std::string ZWAction::getMd5String(const std::string& text) {
    Md5 md5;
    md5.update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return hex(md5.finish());
}

std::optional<std::string> ZWAction::getMd5StringFromFile(const std::string& path) {
    // A digest reads the whole file, however large, but only a regular file: a FIFO would
    // block and a device such as /dev/zero never end.
    const int fd = platform::openRegularFile(path);
    if (fd < 0) return std::nullopt;
    Md5 md5;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has delivered nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            // A read error discards what was hashed so far; a digest of part of the file is not
            // returned.
            return std::nullopt;
        }
        if (n == 0) break;
        md5.update(reinterpret_cast<const unsigned char*>(buffer), static_cast<size_t>(n));
    }
    ::close(fd);
    return hex(md5.finish());
}

int ZWAction::getIntFromMd5Byte(const std::string& text) {
    // The text's leading integer, as a number's text value reads it: white space, a sign,
    // digits; saturating at the int range.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value at INT_MAX + 1 keeps the multiplication from overflowing however many
        // digits follow. The extra one lets a negative number reach INT_MIN exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    const int n = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    if (n != 0) return n;
    // Reached only when the number came out as 0. A single letter a to f counts as a hex digit, so
    // "c" gives 12, while "C" and "ab" give 0.
    if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'f') return 10 + (text[0] - 'a');
    return 0;
}
