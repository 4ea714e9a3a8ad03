// The headless application every test program starts with.
#include "platform/testing/TestApplication.h"

#include "platform/Application.h"

namespace platform::testing {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "zw_tests";
    static char* argv[] = {name, nullptr};
    Application::init(argc, argv, DisplayMode::Headless);
}

} // namespace platform::testing
