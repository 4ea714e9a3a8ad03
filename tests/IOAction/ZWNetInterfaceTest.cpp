// The MAC address: its text, and the address of an interface made for the test in a private
// network namespace.
#include "IOAction/ZWNetInterface.h"

#include "platform/Process.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <thread>

namespace {

TEST(ZWNetInterface, FormatsAddressBytes) {
    const std::vector<uint8_t> bytes{0x00, 0x1B, 0x63, 0x84, 0x45, 0xE6};
    struct Case {
        std::optional<std::string> separator;
        std::string text;
    } cases[] = {
        {std::nullopt, "001b638445e6"},
        {":", "00:1b:63:84:45:e6"},
        {"", "001b638445e6"},
        {" - ", "00 - 1b - 63 - 84 - 45 - e6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZWNetInterface::formatMACAddress(bytes, c.separator), c.text);
    EXPECT_EQ(ZWNetInterface::formatMACAddress({}, ":"), "");
}

// Runs fn on a thread of its own in a fresh network namespace (only that thread moves, and the
// programs it starts). Returns false when the namespace cannot be made (no privilege).
template <class Fn> bool inPrivateNetworkNamespace(Fn fn) {
    bool made = false;
    std::thread t([&] {
        if (unshare(CLONE_NEWNET) != 0) return;
        made = true;
        fn();
    });
    t.join();
    return made;
}

bool ip(const std::vector<std::string>& args) {
    auto r = platform::runProcess("ip", args);
    return r && r->exitStatus == 0;
}

// A link with the address: a dummy link, or else a veth pair whose two ends both get it
// (the kernel may list either end first).
bool makeLink(const std::string& name, const std::string& mac) {
    if (ip({"link", "add", name, "type", "dummy"}))
        return ip({"link", "set", "dev", name, "address", mac});
    const std::string peer = name + "p";
    return ip({"link", "add", name, "type", "veth", "peer", "name", peer}) &&
           ip({"link", "set", "dev", name, "address", mac}) &&
           ip({"link", "set", "dev", peer, "address", mac});
}

TEST(ZWNetInterface, ReadsTheAddressOfEn0InAPrivateNamespace) {
    std::string skip;
    std::optional<std::string> none, withEn0, plain, fallback;
    const bool made = inPrivateNetworkNamespace([&] {
        // Only the loopback here: no address.
        none = ZWNetInterface::getMACAddressStringBySpChar(":");
        if (!makeLink("zwtest1", "02:00:00:00:00:01")) {
            skip = "cannot create a dummy or veth link (ip, kernel modules)";
            return;
        }
        fallback = ZWNetInterface::getMACAddressStringBySpChar(":");
        if (!makeLink("en0", "00:1b:63:84:45:e6")) {
            skip = "cannot create a second link";
            return;
        }
        withEn0 = ZWNetInterface::getMACAddressStringBySpChar(":");
        plain = ZWNetInterface::getMACAddressStringBySpChar(std::nullopt);
    });
    if (!made) GTEST_SKIP() << "cannot make a private network namespace (needs CAP_SYS_ADMIN)";
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(fallback, "02:00:00:00:00:01"); // no en0 yet: the first non-loopback link
    EXPECT_EQ(withEn0, "00:1b:63:84:45:e6");  // en0 wins though it came later
    EXPECT_EQ(plain, "001b638445e6");
}

} // namespace
