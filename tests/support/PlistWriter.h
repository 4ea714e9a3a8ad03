// Property-list files for tests, written by libplist itself in either format.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <string>

namespace zwtest {

enum class PlistFormat { Xml, Binary };

// The bytes of root in that format; root is freed.
inline std::string plistBytes(plist_t root, PlistFormat format) {
    char* out = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::Xml)
        plist_to_xml(root, &out, &length);
    else
        plist_to_bin(root, &out, &length);
    std::string bytes(out ? out : "", out ? length : 0);
    if (format == PlistFormat::Xml)
        plist_to_xml_free(out);
    else
        plist_to_bin_free(out);
    plist_free(root);
    return bytes;
}

// A dictionary with one string entry per pair.
inline plist_t plistDict(std::initializer_list<std::pair<const char*, plist_t>> entries) {
    plist_t d = plist_new_dict();
    for (const auto& [key, value] : entries)
        plist_dict_set_item(d, key, value);
    return d;
}

} // namespace zwtest
