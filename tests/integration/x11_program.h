// The start every X11 test program shares: "--exit-after SECONDS" (default 120 s) and any
// options of the program's own, the application on a real display, and a quit timer so a
// program its script lost track of never outlives the test.
#pragma once

#include "platform/Application.h"
#include "platform/RunLoop.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace zwtest {

// Takes one of the program's own options with its value; false when `flag` is not one.
using X11ProgramOption = std::function<bool(const std::string& flag, const std::string& value)>;

// `argc` is taken by reference: the application keeps it for its whole life.
// Returns the status to exit with when the program cannot go on: 2 for a bad command line,
// 77 (the test's "skipped") without a display. Every option takes exactly one value.
inline std::optional<int> startX11Program(int& argc, char** argv,
                                          const char* usage = "[--exit-after SECONDS]",
                                          const X11ProgramOption& option = {}) {
    double exitAfter = 120;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        bool taken = false;
        if (hasValue && flag == "--exit-after") {
            char* end = nullptr;
            const double seconds = std::strtod(argv[i + 1], &end);
            taken = end != argv[i + 1] && *end == '\0' && std::isfinite(seconds) && seconds > 0;
            if (taken) exitAfter = seconds;
        } else if (hasValue && option) {
            taken = option(flag, argv[i + 1]);
        }
        if (!taken) {
            std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
            return 2;
        }
    }
    platform::Application::init(argc, argv);
    if (!platform::Application::hasDisplay()) {
        std::fprintf(stderr, "no display\n");
        return 77;
    }
    platform::RunLoop::main().performAfterDelay(exitAfter, [] { platform::Application::quit(0); });
    return std::nullopt;
}

} // namespace zwtest
