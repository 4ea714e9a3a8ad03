// ZWAction's system helpers: versions, power actions, language, programs, alerts, menus.
#include "ZWAction.h"

#include "ElseObj/ZWLogger.h"
#include "platform/SystemInfo.h"

#include <cerrno>

void ZWAction::getSystemVersionMajor(uint32_t* major, uint32_t* minor, uint32_t* bugFix) {
    platform::SystemVersion v{10, 0, 0};
    if (auto read = platform::systemVersion())
        v = *read;
    else
        ZW_LOG_DEBUG("Unable to obtain system version: " + std::to_string(errno));
    if (major) *major = v.major;
    if (minor) *minor = v.minor;
    if (bugFix) *bugFix = v.bugFix;
}
