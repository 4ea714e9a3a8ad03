// XML files from outside: loading any bytes and reading values, attributes and children of
// every element must not crash, leak or exhaust the stack.
#include "ZWAction.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/zw-xml-fuzz-" + std::to_string(getpid()) + ".xml";
    static const int cleanup = std::atexit([] { std::remove(path.c_str()); });
    (void)cleanup;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    auto doc = ZWAction::loadXmlFromPath(path);
    if (!doc) return 0;
    // Every element, without recursion.
    for (pugi::xml_node n = doc->first_child(); n;) {
        if (n.type() == pugi::node_element) {
            const std::string name = n.first_child().name();
            (void)ZWAction::getNodeValue(n, name);
            (void)ZWAction::getFirstSubNode(n, name);
            if (pugi::xml_attribute a = n.first_attribute())
                (void)ZWAction::getNodeAtrValue(n, a.name());
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling())
            n = n.parent();
        if (n) n = n.next_sibling();
    }
    return 0;
}
