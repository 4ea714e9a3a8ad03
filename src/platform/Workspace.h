// The desktop's workspace: opening addresses and files with their applications, showing a
// file in the file manager, finding an application by its identifier. Nothing goes through
// a shell.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class WorkspaceService {
public:
    virtual ~WorkspaceService() = default;

    // Opens the address (any scheme the desktop handles) with its application; false when it
    // is not a valid address or nothing could be started.
    virtual bool openURL(const std::string& url) = 0;
    // Opens a file or folder with its application.
    virtual bool openFile(const std::string& path) = 0;
    // Shows the file selected in the file manager; where no file manager offers that, opens
    // its folder.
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

// The desktop backend (src/platform/qt/): xdg-open, the session bus's FileManager1.
std::shared_ptr<WorkspaceService> makeDefaultWorkspaceService();

} // namespace platform
