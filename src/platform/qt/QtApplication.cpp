// The Qt application behind platform::Application.
#include "platform/Application.h"

#include "platform/DebugLog.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtRunLoop.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {
// Never destroyed at static-exit time: Qt cannot be torn down after main returns.
QApplication* g_app = nullptr;
bool g_headless = true;
} // namespace

namespace qt {

bool haveGuiApp(const char* needs) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    static bool told = false;
    if (!told) {
        told = true;
        ZW_PLATFORM_DEBUG(std::string("no application object: ") + needs +
                          " needs platform::Application::init (in tests "
                          "platform::testing::ensureApplication) first");
    }
    return false;
}

} // namespace qt

namespace {
// Whether the host passed Qt's own -platform option.
bool platformChosenOnCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        std::string_view a = argv[i];
        if (a == "-platform" || a == "--platform" || a.starts_with("-platform=") ||
            a.starts_with("--platform="))
            return true;
    }
    return false;
}
} // namespace

bool Application::init(int& argc, char** argv, DisplayMode mode) {
    if (QCoreApplication::instance())
        return qobject_cast<QApplication*>(QCoreApplication::instance());
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool haveDisplay = (display && *display) || (wayland && *wayland);
    g_headless = mode == DisplayMode::Headless || !haveDisplay;
    if (g_headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (display && *display && qgetenv("QT_QPA_PLATFORM").isEmpty() &&
               !platformChosenOnCommandLine(argc, argv)) {
        // Windows are placed and moved by the program (skinned windows drag themselves):
        // X11 allows that, Wayland clients cannot place their windows.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    g_app = new QApplication(argc, argv);
    qt::installRunLoopClock();
    if (!g_headless) {
        // The system decides from here on (Qt waits a moment after a focus-out before it
        // calls the application inactive, so focus passing between our windows is no
        // deactivation).
        auto follow = [](Qt::ApplicationState state) {
            Application::setActiveState(state == Qt::ApplicationActive);
        };
        follow(QGuiApplication::applicationState());
        QObject::connect(g_app, &QGuiApplication::applicationStateChanged, g_app, follow);
    }
    return true;
}

bool Application::isInitialized() {
    return QCoreApplication::instance() != nullptr;
}

bool Application::hasDisplay() {
    return isInitialized() && QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

int Application::exec() {
    return isInitialized() ? QCoreApplication::exec() : -1;
}

void Application::quit(int code) {
    if (isInitialized()) QCoreApplication::exit(code);
}

void Application::shutdown() {
    qt::uninstallRunLoopClock();
    delete g_app;
    g_app = nullptr;
}

void Application::processEvents() {
    if (isInitialized()) QCoreApplication::processEvents();
}

} // namespace platform
