// Captures the framework logger's console lines while it lives, for tests that check what a
// failure says.
#pragma once

#include "ElseObj/ZWLogger.h"

#include <string>
#include <vector>

namespace zwtest {

class LogCapture {
public:
    LogCapture() {
        ZWLogger::getLogger().setConsoleWriter(
            [this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { ZWLogger::getLogger().setConsoleWriter({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

} // namespace zwtest
