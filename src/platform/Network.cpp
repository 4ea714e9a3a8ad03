// Network interfaces through getifaddrs (the link-layer entries carry the addresses).
#include "platform/Network.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace platform {

// Copies the link-layer entries of the system's interface list into values the caller owns.
std::vector<NetworkInterface> networkInterfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // The list has an entry per address, so an interface also appears under its IP families;
        // ifa_addr may be null.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || !a->ifa_name) continue;
        NetworkInterface iface;
        iface.name = a->ifa_name;
        iface.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        // Capped at the array's size: a reported length of 20 copies only 8 bytes.
        const size_t len = std::min<size_t>(ll->sll_halen, sizeof(ll->sll_addr));
        iface.hardwareAddress.assign(ll->sll_addr, ll->sll_addr + len);
        out.push_back(std::move(iface));
    }
    freeifaddrs(list);
    return out;
}

} // namespace platform
