// The desktop workspace: which addresses it opens, and what the opening program is given
// (a stand-in xdg-open on PATH records its arguments; nothing is really opened).
#include "platform/Workspace.h"

#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <sys/stat.h>

using platform::isOpenableURL;

TEST(Workspace, OnlyAbsoluteURLsOfAllowedSchemesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/", true},
        {"HTTP://example.org:8080/a?b=c#d", true},
        {"https://user@example.org/%20x", true},
        {"mailto:someone@example.org", true},
        {"file:///tmp/a.txt", true},
        {"https://example.org/日本", true},
        {"--version", false},
        {"-h", false},
        {"/etc/passwd", false},
        {"relative/path.html", false},
        {"example.org", false},
        {"javascript:alert(1)", false},
        {"x-unknown:thing", false},
        {"https:", false},
        {"https:/example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--version", false},
        {"mailto:", false},
        {"1http://example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOpenableURL(c.url), c.openable) << c.url;
    EXPECT_FALSE(isOpenableURL("myapp:open?item=3"));
    platform::allowURLScheme("MyApp");
    EXPECT_TRUE(isOpenableURL("myapp:open?item=3"));
    platform::allowURLScheme("not a scheme");
    EXPECT_FALSE(isOpenableURL("not a scheme:x"));
}

namespace {

// Puts a stand-in xdg-open first on PATH that appends each argument it gets, one a line,
// to a file; PATH is restored when it goes.
struct RecordingOpener {
    zwtest::TempDir dir;
    std::string log = dir / "opened.txt";
    std::optional<std::string> savedPath;
    RecordingOpener() {
        const std::string script = dir.write(
            "bin/xdg-open",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>'" + log + "'\n");
        ::chmod(script.c_str(), 0755);
        if (const char* p = std::getenv("PATH")) savedPath = p;
        setenv("PATH", (dir.path() / "bin").c_str(), 1);
    }
    ~RecordingOpener() {
        if (savedPath)
            setenv("PATH", savedPath->c_str(), 1);
        else
            unsetenv("PATH");
    }
    // The arguments recorded once there are n of them (waiting up to 10 s for the program,
    // which runs detached).
    std::vector<std::string> arguments(std::size_t n) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 200; ++i) {
            lines.clear();
            std::ifstream in(log);
            for (std::string l; std::getline(in, l);)
                lines.push_back(l);
            if (lines.size() >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return lines;
    }
};

} // namespace

TEST(Workspace, TheOpeningProgramGetsOnlyURLs) {
    RecordingOpener opener;
    auto workspace = platform::makeDefaultWorkspaceService();
    // Refused before anything runs.
    EXPECT_FALSE(workspace->openURL("--version"));
    EXPECT_FALSE(workspace->openURL("/etc/passwd"));
    EXPECT_FALSE(workspace->openFile(""));
    // Each of these is one argument, and a URL.
    ASSERT_TRUE(workspace->openURL("https://example.org/a?b=c"));
    EXPECT_EQ(opener.arguments(1), std::vector<std::string>{"https://example.org/a?b=c"});
    const std::string latin1 = opener.dir / "caf\xe9 -h.txt";
    ASSERT_TRUE(workspace->openFile(latin1));
    opener.arguments(2); // one at a time: the program runs detached
    // A relative path that looks like an option is a file in the working folder.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(opener.dir.path());
    ASSERT_TRUE(workspace->openFile("--version"));
    std::filesystem::current_path(cwd);
    const std::string folder = opener.dir.path().string();
    EXPECT_EQ(opener.arguments(3),
              (std::vector<std::string>{"https://example.org/a?b=c",
                                        "file://" + folder + "/caf%E9%20-h.txt",
                                        "file://" + folder + "/--version"}));
}
