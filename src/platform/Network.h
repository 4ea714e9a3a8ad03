// The machine's network interfaces and their hardware addresses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct NetworkInterface {
    std::string name;                     // "eth0", "en0", "lo", …
    std::vector<uint8_t> hardwareAddress; // empty when it has none (tunnels)
    bool loopback = false;
};

// Every interface of this network namespace that has a link layer, in the system's order
// (interface index); empty when they cannot be listed.
std::vector<NetworkInterface> networkInterfaces();

} // namespace platform
