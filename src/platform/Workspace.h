// The desktop's workspace: opening addresses and files with their applications, showing a
// file in the file manager, finding an application by its identifier. Nothing goes through
// a shell.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class WorkspaceService {
public:
    virtual ~WorkspaceService() = default;

    // Opens the address with its application; false when it is not an address
    // isOpenableURL takes (logged) or nothing could be started.
    virtual bool openURL(const std::string& url) = 0;
    // Opens a file or folder with its application. A relative path is taken from the working
    // folder; the file is handed over as a file:// URL of its name's bytes, never as a path
    // a program could read as an option.
    virtual bool openFile(const std::string& path) = 0;
    // Shows the file selected in the file manager; where no file manager offers that, opens
    // its folder (as openFile does).
    virtual bool selectFile(const std::string& path) = 0;
    // The desktop entry of the application with the identifier ("org.example.App" is
    // "org.example.App.desktop" in the applications folders of the XDG data directories);
    // nullopt when none is installed.
    virtual std::optional<std::string> applicationPath(const std::string& identifier) = 0;

    // The process's service: the desktop's unless a test installed another (nullptr
    // restores it).
    static WorkspaceService& shared();
    static void setShared(std::shared_ptr<WorkspaceService> service);
};

// Whether openURL takes the address: an absolute URL (a scheme, then ':') of an allowed
// scheme — http, https, mailto, file and those added with allowURLScheme, in any case —
// with no white space or control characters; http and https need a host. Anything else
// ("--version", a plain path, "javascript:…") is refused.
bool isOpenableURL(std::string_view url);
// Lets openURL open addresses of that scheme as well (the host's own "myapp", "ftp"…);
// ignored when it is not a valid scheme name.
void allowURLScheme(std::string_view scheme);

// The desktop backend (src/platform/qt/): xdg-open, the session bus's FileManager1.
std::shared_ptr<WorkspaceService> makeDefaultWorkspaceService();

} // namespace platform
