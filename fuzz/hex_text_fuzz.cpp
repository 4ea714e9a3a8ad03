// Hexadecimal text: getIntValueByHex must agree with strtoul (C locale) on every input.
#include "ZWAction.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int value = ZWAction::getIntValueByHex(text);
    const std::string cstr = text.c_str(); // what strtoul sees: up to the first NUL
    const int expected =
        cstr.empty()
            ? 0
            : static_cast<int>(static_cast<uint32_t>(std::strtoul(cstr.c_str(), nullptr, 16)));
    if (value != expected) __builtin_trap();
    return 0;
}
