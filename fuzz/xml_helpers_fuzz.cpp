// XML files from outside: loading any bytes and reading values, attributes and children of
// every element must not crash, leak or exhaust the stack.
#include "FuzzConsole.h"
#include "ZWAction.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
// The input goes to a file of our own: made by mkstemp (a name nobody can guess or take
// first), in $TMPDIR when set, removed at exit.
std::string g_path;
int g_fd = -1;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zwfuzz::silenceConsole();
    const char* tmp = std::getenv("TMPDIR");
    g_path = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/zw-xml-fuzz-XXXXXX";
    g_fd = mkstemp(g_path.data());
    if (g_fd < 0) std::abort();
    std::atexit([] { unlink(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(g_fd, 0) != 0) return 0;
    for (size_t done = 0; done < size;) {
        const ssize_t n = pwrite(g_fd, data + done, size - done, off_t(done));
        if (n <= 0) return 0;
        done += size_t(n);
    }
    auto doc = ZWAction::loadXmlFromPath(g_path);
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
