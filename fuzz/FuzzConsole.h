// Fuzz targets run millions of inputs: the framework's log lines (one per refused input)
// would fill the disk, so every target silences the logger's console first.
#pragma once

#include "ElseObj/ZWLogger.h"

#include <string_view>

namespace zwfuzz {

inline void silenceConsole() {
    ZWLogger::getLogger().setConsoleWriter([](std::string_view) {});
}

} // namespace zwfuzz
