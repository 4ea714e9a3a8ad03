// ZWAction: the framework's stateless helpers, all static. Each section below is
// implemented in its own ZWAction+<Concern>.cpp; add new concerns as new sections.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ZWAction {
public:
    ZWAction() = delete;

    // ---- Logger (ZWAction+Logger.cpp): configure the shared ZWLogger ----------------------

    static void setLoggerLevel(int level);
    static void setLoggerSysLevel();   // level 1
    static void setLoggerArcLevel();   // level 2
    static void setLoggerDebugLevel(); // level 3
    static void setLoggerTempLevel();  // level 4
    static void setLoggerHasFile(bool hasFile);
    // Does nothing for nullopt.
    static void setLoggerFilePath(const std::optional<std::string>& path);
};
