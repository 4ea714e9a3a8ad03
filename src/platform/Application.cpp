// The application's activity state, kept by the core and posted as notifications.
#include "platform/Application.h"

#include "platform/NotificationCenter.h"

namespace platform {

namespace {
bool g_active = true;
} // namespace

bool Application::isActive() {
    return g_active;
}

void Application::setActiveState(bool active) {
    if (active == g_active) return;
    g_active = active;
    NotificationCenter::defaultCenter().post(active ? kApplicationDidBecomeActiveNotification
                                                    : kApplicationDidResignActiveNotification);
}

} // namespace platform
