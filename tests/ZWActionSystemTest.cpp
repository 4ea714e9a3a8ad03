// ZWAction's system helpers: version, power requests, programs, alerts and menu titles.
#include "ZWAction.h"

#include "ElseObj/ZWLogger.h"
#include "platform/SystemInfo.h"
#include "platform/testing/FakeSystemServices.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using platform::PowerAction;

using zwtest::LogCapture;

// Exercises the helpers that touch the system: release parsing, power requests, child programs,
// alerts, menu titles and the preferred language. Power and alert calls go to scoped fakes, which
// record each request and let the test set the reply, so nothing is really shut down or shown.
// Programs, by contrast, are really started. A log capture, made before the calls it watches,
// shows that refusals and failures are reported.
TEST(ZWActionSystem, SystemVersionFromTheRelease) {
    // Missing parts count as 0 and a suffix is dropped: "5.15.133+" gives 5, 15, 133 and "4" gives
    // 4, 0, 0. A part too large for 32 bits stops at 4294967295 instead of wrapping round.
    const struct {
        const char* release;
        uint32_t major, minor, bugFix;
    } cases[] = {{"6.1.0-18-amd64", 6, 1, 0},
                 {"5.15.133+", 5, 15, 133},
                 {"4", 4, 0, 0},
                 {"10.3.9", 10, 3, 9},
                 {"99999999999.1", 4294967295u, 1, 0}};
    // The ASSERT guards the dereferences below it, since a release that does not begin with a
    // number gives no version at all.
    for (const auto& c : cases) {
        auto v = platform::parseSystemVersion(c.release);
        ASSERT_TRUE(v) << c.release;
        EXPECT_EQ(v->major, c.major) << c.release;
        EXPECT_EQ(v->minor, c.minor) << c.release;
        EXPECT_EQ(v->bugFix, c.bugFix) << c.release;
    }
    EXPECT_FALSE(platform::parseSystemVersion("linux"));
    EXPECT_FALSE(platform::parseSystemVersion(""));

    // Only the pointers given are filled.
    uint32_t major = 0, minor = 12345, bugFix = 12345;
    // 12345 marks the two values whose pointers are not passed, so a stray write to either would
    // show.
    ZWAction::getSystemVersionMajor(&major, nullptr, nullptr);
    EXPECT_EQ(major, platform::systemVersion()->major);
    EXPECT_EQ(minor, 12345u);
    EXPECT_EQ(bugFix, 12345u);
}

TEST(ZWActionSystem, OnlyTheFourPowerActionsAreRequested) {
    platform::testing::ScopedFakePower power;
    LogCapture log;
    EXPECT_TRUE(ZWAction::shutDownPro());
    EXPECT_TRUE(ZWAction::reStartPro());
    EXPECT_TRUE(ZWAction::reSleepPro());
    EXPECT_TRUE(ZWAction::reLogOutPro());
    EXPECT_EQ(power->actions,
              (std::vector<PowerAction>{PowerAction::PowerOff, PowerAction::Reboot,
                                        PowerAction::Suspend, PowerAction::LogOut}));
    // Commands must match exactly: "Restart" with a capital is refused, and so is the empty
    // string. The count below stays at 4, which proves that none of these reached the power
    // service.
    for (const char* bad : {"quit\" & do shell script \"rm -rf ~", "empty trash", "Restart", ""})
        EXPECT_FALSE(ZWAction::doSysControlPro(bad)) << bad;
    EXPECT_EQ(power->actions.size(), 4u);
    EXPECT_TRUE(log.contains("refused system control command: empty trash"));

    // A failure set on the fake makes an otherwise accepted request return false, with the
    // service's message in the log.
    power->failure = "org.freedesktop.login1.NotAllowed: denied";
    EXPECT_FALSE(ZWAction::reStartPro());
    EXPECT_TRUE(log.contains("NotAllowed: denied"));
}

TEST(ZWActionSystem, ProgramsGetTheirArgumentsAsTheyStand) {
    // No shell: metacharacters arrive as text, nothing is expanded or run.
    EXPECT_EQ(ZWAction::runSystemWithArguments({"$HOME", "a;b", "`id`", "*"}, "/bin/echo"),
              "$HOME a;b `id` *");
    // The doubled backslashes leave \n for the shell's printf to turn into line breaks. Both ends
    // are trimmed, the two leading spaces included, but the break between the words stays.
    EXPECT_EQ(ZWAction::runSystemWithArguments({"-c", "printf '  two\\nlines \\n\\n'"}, "/bin/sh"),
              "two\nlines");
    // Standard input is an empty pipe: cat ends at once.
    EXPECT_EQ(ZWAction::runSystemWithArguments({}, "/bin/cat"), "");
    EXPECT_EQ(ZWAction::runSystemWithArguments({}, "/nonexistent/program"), std::nullopt);
}

// Output is text: trimmed of every kind of white space at its ends, and never bytes that
// are not UTF-8.
TEST(ZWActionSystem, ProgramOutputIsTrimmedUnicodeText) {
    struct Case {
        const char* printed; // printf format for /bin/sh
        std::optional<std::string> result;
    };
    // Bytes are written as octal escapes that printf in the shell decodes, so \302\240 arrives as
    // C2 A0, a no-break space. Output of white space alone gives an empty string, while a single
    // invalid byte voids the whole result.
    const Case cases[] = {
        {"\\302\\240\\343\\200\\200 é ✓\\342\\200\\250\\n\\302\\205",
         "é ✓"}, // NBSP, ideographic, LS, NEL
        {"\\t\\v\\f\\r\\n", ""},
        {"a\\302\\240b", "a\u00A0b"}, // inner white space stays
        {"\\342\\200\\213zero-width\\342\\200\\213", "\u200Bzero-width\u200B"}, // not white space
        {"caf\\351\\n", std::nullopt},
        {"\\200", std::nullopt},
        {"\\355\\240\\200", std::nullopt}, // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(ZWAction::runSystemWithArguments(
                      {"-c", std::string("printf '") + c.printed + "'"}, "/bin/sh"),
                  c.result);
    }
}

TEST(ZWActionSystem, AlertsShowTheTextAsItStands) {
    platform::testing::ScopedFakeAlerts alerts;
    EXPECT_TRUE(ZWAction::ChooseInfoMessage("100% <b>done</b> %@"));
    // The answer is the index of the pressed button: 0 is OK and 1 is Cancel, so this choice comes
    // back false.
    alerts->answer = 1;
    EXPECT_FALSE(ZWAction::ChooseInfoMessage("again"));
    alerts->answer = 0;
    EXPECT_EQ(ZWAction::showInfoMessage("saved"), 1);
    // With no button pressed, both kinds of alert must report a refusal, never a default OK.
    alerts->answer = -1; // no display
    EXPECT_EQ(ZWAction::showInfoMessage("saved"), 0);
    EXPECT_FALSE(ZWAction::ChooseInfoMessage("x"));
    // Alerts are recorded in call order, even those answered with -1. Index 2 is therefore the
    // first showInfoMessage, which offers OK only.
    ASSERT_EQ(alerts->shown.size(), 5u);
    EXPECT_EQ(alerts->shown[0].title, "Information");
    EXPECT_EQ(alerts->shown[0].informativeText, "100% <b>done</b> %@");
    EXPECT_EQ(alerts->shown[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(alerts->shown[2].buttons, std::vector<std::string>{"OK"});
}

TEST(ZWActionSystem, ApplicationMenuTitles) {
    std::string title = "old";
    std::vector<std::string> items{"About Old", "Preferences…", "Hide Old", "Hide Others",
                                   "Show All",  "Quit Old",     "About",    "Hide Toolbar"};
    // Items are matched by their first word and the space after it, not by the old title: "Hide
    // Toolbar" becomes "Hide Viewer" too. "Hide Others" is exempt, and a bare "About" is left
    // alone.
    ZWAction::refreshMenuName("Viewer", title, items);
    EXPECT_EQ(title, "Viewer");
    EXPECT_EQ(items, (std::vector<std::string>{"About Viewer", "Preferences…", "Hide Viewer",
                                               "Hide Others", "Show All", "Quit Viewer", "About",
                                               "Hide Viewer"}));
}

TEST(ZWActionSystem, PreferredLanguage) {
    const char* saved = std::getenv("LANGUAGE");
    const std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    // LANGUAGE is a colon-separated list in order of preference. The first entry is returned
    // without its encoding, and the log must mention the second in quotes.
    setenv("LANGUAGE", "pt_BR.UTF-8:de", 1);
    LogCapture log;
    EXPECT_EQ(ZWAction::getSysLanName(true), "pt_BR");
    EXPECT_TRUE(log.contains("\"de\""));
    if (old)
        setenv("LANGUAGE", old->c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

} // namespace
