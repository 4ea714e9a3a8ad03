// The machine's hardware (MAC) address, as bytes and as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The hardware address of the interface "en0" when there is one, otherwise of the first
// interface (in interface-index order) that is not the loopback and has a non-zero address;
// nullopt when there is none.
std::optional<std::vector<uint8_t>> GetMACAddress();

class ZWNetInterface {
public:
    ZWNetInterface() = delete;

    // GetMACAddress as lower-case hex digit pairs, the separator (when set) between pairs;
    // nullopt without an address.
    static std::optional<std::string>
    getMACAddressStringBySpChar(const std::optional<std::string>& separator);
    // The text for given bytes.
    static std::string formatMACAddress(const std::vector<uint8_t>& bytes,
                                        const std::optional<std::string>& separator);
};
