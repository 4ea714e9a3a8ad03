#include "platform/PropertyList.h"

#include "platform/DebugLog.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace platform {
namespace {

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::string takeString(char* s) {
    if (!s) return {};
    std::string out(s);
    std::free(s);
    return out;
}

uint64_t readBigEndian(const unsigned char* p, std::size_t n) {
    uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The library stops the process (an assertion) when it is asked for a key or string whose
// UTF-16 text holds a NUL character. Such a binary list is refused before it is parsed;
// false too for an object table that does not fit in the bytes (the library refuses those).
bool binaryTextIsSafe(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    constexpr std::size_t kHeader = 8, kTrailer = 32;
    if (size < kHeader + kTrailer) return false;
    const unsigned char* trailer = data + size - kTrailer;
    const std::size_t offsetSize = trailer[6];
    if (offsetSize < 1 || offsetSize > 8) return false;
    const uint64_t objects = readBigEndian(trailer + 8, 8);
    const uint64_t table = readBigEndian(trailer + 24, 8);
    const uint64_t tableEnd = size - kTrailer;
    if (table > tableEnd || objects > (tableEnd - table) / offsetSize) return false;
    for (uint64_t i = 0; i < objects; ++i) {
        const uint64_t at = readBigEndian(data + table + i * offsetSize, offsetSize);
        if (at >= tableEnd) return false;
        const unsigned char marker = data[at];
        if ((marker >> 4) != 0x6) continue;
        uint64_t count = marker & 0xF;
        uint64_t text = at + 1;
        if (count == 0xF) {
            // The length follows as an integer object: 0x1N, then 2^N big-endian bytes.
            if (text >= tableEnd || (data[text] >> 4) != 0x1) return false;
            if ((data[text] & 0xF) > 3) return false;
            const std::size_t n = std::size_t(1) << (data[text] & 0xF);
            if (n > tableEnd - text - 1) return false;
            count = readBigEndian(data + text + 1, n);
            text += 1 + n;
        }
        if (text > tableEnd || count > (tableEnd - text) / 2) return false;
        for (uint64_t u = 0; u < count; ++u)
            if (data[text + 2 * u] == 0 && data[text + 2 * u + 1] == 0) return false;
    }
    return true;
}

std::optional<Value> toValue(plist_t node, int depth) {
    if (depth > kPropertyListMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        // The library keeps every integer in 64 bits; property lists store them signed, so
        // a negative number comes back as its two's complement.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        int64_t i = 0;
        std::memcpy(&i, &u, sizeof i);
        return Value(i);
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return Value(s ? std::string(s, length) : std::string());
    }
    case PLIST_ARRAY: {
        ValueList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            plist_t item = plist_array_get_item(node, i);
            if (!item) return std::nullopt;
            auto v = toValue(item, depth + 1);
            if (!v) return std::nullopt;
            list.push_back(std::move(*v));
        }
        return Value(std::move(list));
    }
    case PLIST_DICT: {
        ValueMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it) return Value(std::move(map));
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            std::string k = takeString(key);
            auto v = toValue(item, depth + 1);
            if (!v) {
                ok = false;
                break;
            }
            // A key given twice: the first one stands, as a dictionary reader keeps it.
            map.emplace(std::move(k), std::move(*v));
        }
        std::free(it);
        if (!ok) return std::nullopt;
        return Value(std::move(map));
    }
    default:
        return Value();
    }
}

} // namespace

std::optional<Value> parsePropertyList(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    if (bytes.starts_with("bplist00") && !binaryTextIsSafe(bytes)) return std::nullopt;
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    if (!raw) return std::nullopt;
    PlistPtr root(raw);
    return toValue(root.get(), 0);
}

std::optional<Value> readPropertyListFile(const std::string& path, std::size_t maxBytes,
                                          FileReadError* error) {
    // The length given to the parser is 32 bits wide: a larger limit could never be honoured.
    if (maxBytes > std::numeric_limits<uint32_t>::max())
        maxBytes = std::numeric_limits<uint32_t>::max();
    FileReadError why = FileReadError::None;
    auto bytes = readRegularFile(path, maxBytes, &why);
    if (error) *error = why;
    if (!bytes) return std::nullopt;
    auto value = parsePropertyList(*bytes);
    if (!value) ZW_PLATFORM_DEBUG("not a property list: " + path);
    return value;
}

} // namespace platform
