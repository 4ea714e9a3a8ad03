// ZWAction's shortcuts for configuring the shared logger.
#include "ZWAction.h"

#include "ElseObj/ZWLogger.h"

// Forwards settings to the logger that ZWLogger::getLogger() returns; the four named levels all go
// through setLoggerLevel.
void ZWAction::setLoggerLevel(int level) {
    ZWLogger::getLogger().setSelLevel(level);
}
void ZWAction::setLoggerSysLevel() {
    setLoggerLevel(1);
}
void ZWAction::setLoggerArcLevel() {
    setLoggerLevel(2);
}
void ZWAction::setLoggerDebugLevel() {
    setLoggerLevel(3);
}
void ZWAction::setLoggerTempLevel() {
    setLoggerLevel(4);
}
void ZWAction::setLoggerHasFile(bool hasFile) {
    ZWLogger::getLogger().setIsLogFile(hasFile);
}

void ZWAction::setLoggerFilePath(const std::optional<std::string>& path) {
    // A null path leaves the logger's current path as it was.
    if (path) ZWLogger::getLogger().setLogfilePath(path);
}
