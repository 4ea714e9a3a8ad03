// The machine's hardware address from the platform's interface list.
#include "IOAction/ZWNetInterface.h"

#include "platform/Network.h"

#include <algorithm>

// Chooses one interface's hardware address and turns it into lower-case hex text. The name en0
// wins with any non-empty address; the loopback and all-zero tests apply only to the fallback pass
// over the other interfaces. getMACAddressStringBySpChar joins the two steps and passes a missing
// address on as nullopt.
std::optional<std::vector<uint8_t>> GetMACAddress() {
    const auto interfaces = platform::networkInterfaces();
    for (const auto& i : interfaces)
        if (i.name == "en0" && !i.hardwareAddress.empty()) return i.hardwareAddress;
    for (const auto& i : interfaces) {
        const auto& a = i.hardwareAddress;
        if (i.loopback || a.empty()) continue;
        if (std::all_of(a.begin(), a.end(), [](uint8_t b) { return b == 0; })) continue;
        return a;
    }
    return std::nullopt;
}

std::string ZWNetInterface::formatMACAddress(const std::vector<uint8_t>& bytes,
                                             const std::optional<std::string>& separator) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        // Testing for text already written keeps a separator from leading: bytes 0A FF with ":"
        // give 0a:ff.
        if (!text.empty() && separator) text += *separator;
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
    }
    return text;
}

std::optional<std::string>
ZWNetInterface::getMACAddressStringBySpChar(const std::optional<std::string>& separator) {
    const auto bytes = GetMACAddress();
    if (!bytes || bytes->empty()) return std::nullopt;
    return formatMACAddress(*bytes, separator);
}
