// ZWAction's system helpers: versions, power actions, language, programs, alerts, menus.
#include "ZWAction.h"

#include "ElseObj/ZWLogger.h"
#include "platform/Alert.h"
#include "platform/Power.h"
#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "platform/Utf8.h"

#include <cerrno>

// Wraps platform services for the running system and turns their failures into plain results: a
// fallback value, false or nullopt. The named power methods pass fixed strings to doSysControlPro,
// which performs only what powerActionFor recognises. Output of a program is checked as UTF-8
// before it is trimmed, and the menu methods work purely on strings the caller supplies.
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

namespace {
// The four requests a caller may make; nothing else reaches the power service.
std::optional<platform::PowerAction> powerActionFor(const std::string& command) {
    // The match is exact, so "Restart" or "restart " falls through to nullopt.
    if (command == "shut down") return platform::PowerAction::PowerOff;
    if (command == "restart") return platform::PowerAction::Reboot;
    if (command == "sleep") return platform::PowerAction::Suspend;
    if (command == "log out") return platform::PowerAction::LogOut;
    return std::nullopt;
}

std::string listDescription(const std::vector<std::string>& items) {
    std::string s = "(\n";
    // The comma goes after every item but the last; an empty list gives just the two parentheses
    // on separate lines.
    for (size_t i = 0; i < items.size(); ++i)
        s += "    \"" + items[i] + (i + 1 < items.size() ? "\",\n" : "\"\n");
    return s + ")";
}

bool startsWith(const std::string& s, const std::string& prefix) {
    // compare clamps the length to the end of s, so a shorter s is simply unequal.
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: with a longer suffix the subtraction would wrap and compare
    // would throw.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

bool ZWAction::doSysControlPro(const std::string& command) {
    const auto action = powerActionFor(command);
    if (!action) {
        ZW_LOG_DEBUG("refused system control command: " + command);
        return false;
    }
    std::string error;
    if (platform::PowerService::shared().perform(*action, error)) return true;
    ZW_LOG_DEBUG(error);
    return false;
}

bool ZWAction::shutDownPro() {
    return doSysControlPro("shut down");
}
bool ZWAction::reStartPro() {
    return doSysControlPro("restart");
}
bool ZWAction::reSleepPro() {
    return doSysControlPro("sleep");
}
bool ZWAction::reLogOutPro() {
    return doSysControlPro("log out");
}

std::string ZWAction::getSysLanName(bool log) {
    const auto languages = platform::preferredLanguages();
    if (log) ZW_LOG_DEBUG(listDescription(languages));
    return languages.empty() ? std::string("en") : languages.front();
}

void ZWAction::printFontName() {
    ZW_LOG_DEBUG(listDescription(platform::Font::availableFamilies()));
}

std::optional<std::string>
ZWAction::runSystemWithArguments(const std::vector<std::string>& arguments,
                                 const std::string& path) {
    auto result = platform::runProcess(path, arguments);
    // Only a missing result counts as a failure here; no exit status is looked at.
    if (!result) {
        ZW_LOG_DEBUG("cannot run " + path);
        return std::nullopt;
    }
    const std::string& out = result->output;
    // This has to precede the trimming, which steps over whole UTF-8 sequences.
    if (!platform::utf8::isValid(out)) {
        ZW_LOG_DEBUG("the output of " + path + " is not UTF-8 text (" + std::to_string(out.size()) +
                     " bytes)");
        return std::nullopt;
    }
    // Unicode white space at both ends (no-break and ideographic spaces, line separators…).
    std::size_t begin = 0, end = out.size();
    while (begin < end) {
        std::size_t len = 1;
        if (!platform::utf8::isBlankOrNewline(platform::utf8::decode(out, begin, &len))) break;
        // A no-break space takes two bytes, so the step is the decoded length, not 1.
        begin += len;
    }
    // For output that is all blank, begin has already reached end, so this loop is skipped and the
    // result is "".
    while (end > begin) {
        std::size_t start = end - 1;
        // Steps back over continuation bytes (10xxxxxx) to the lead byte: for an ideographic
        // space, E3 80 80, start moves back two bytes.
        while (start > begin && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80)
            --start;
        if (!platform::utf8::isBlankOrNewline(platform::utf8::decode(out, start))) break;
        end = start;
    }
    return out.substr(begin, end - begin);
}

bool ZWAction::ChooseInfoMessage(const std::string& text) {
    // Button 0 is "OK", the first in the list; any other result reads as false.
    return platform::AlertService::shared().runModal({"Information", text, {"OK", "Cancel"}}) == 0;
}

int ZWAction::showInfoMessage(const std::string& text) {
    return platform::AlertService::shared().runModal({"Information", text, {"OK"}}) == 0 ? 1 : 0;
}

std::string ZWAction::menuTitleForAppName(const std::string& title, const std::string& appName) {
    // The blank belongs to the prefix, so "Quitter" is left alone while "Quit Old" becomes "Quit
    // New" for the name "New".
    if (startsWith(title, "About ")) return "About " + appName;
    if (startsWith(title, "Quit ")) return "Quit " + appName;
    if (startsWith(title, "Hide ") && !endsWith(title, "Others")) return "Hide " + appName;
    return title;
}

void ZWAction::refreshMenuName(const std::string& appName, std::string& menuTitle,
                               std::vector<std::string>& itemTitles) {
    // Renamed items keep their prefixes, so a later call with another name can rename them again.
    menuTitle = appName;
    for (auto& t : itemTitles)
        t = menuTitleForAppName(t, appName);
}
