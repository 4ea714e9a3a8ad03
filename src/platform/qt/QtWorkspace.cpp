// The desktop's workspace: xdg-open started detached with the address as its one argument,
// the file manager's org.freedesktop.FileManager1 interface on the session bus, and desktop
// entries in the XDG data directories. Files go out as file:// URLs of their names' bytes:
// a path turned into a QString would be read as UTF-8 and name another file when it is not.
#include "platform/Workspace.h"

#include "platform/AppIdentity.h"
#include "platform/DebugLog.h"
#include "platform/Pasteboard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// The encoded form starts with the scheme, so xdg-open never takes it for an option.
bool xdgOpen(const QUrl& url) {
    if (!url.isValid() || url.isEmpty() || url.scheme().isEmpty()) return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {QString::fromLatin1(url.toEncoded())});
}

QUrl fileUrl(const std::string& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return {};
    const std::string uri = Pasteboard::fileURIForPath(absolute.lexically_normal().string());
    return QUrl::fromEncoded(QByteArray(uri.data(), qsizetype(uri.size())), QUrl::StrictMode);
}

class DesktopWorkspace final : public WorkspaceService {
public:
    bool openURL(const std::string& url) override {
        if (!isOpenableURL(url)) {
            ZW_PLATFORM_DEBUG("not opening \"" + url +
                              "\": only absolute URLs of the allowed schemes are opened");
            return false;
        }
        return xdgOpen(
            QUrl(QString::fromUtf8(url.data(), qsizetype(url.size())), QUrl::StrictMode));
    }
    bool openFile(const std::string& path) override {
        if (path.empty()) return false;
        return xdgOpen(fileUrl(path));
    }
    bool selectFile(const std::string& path) override {
        if (path.empty()) return false;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.FileManager1"),
                QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
            const QUrl url = fileUrl(path);
            if (!url.isValid()) return false;
            call << QStringList{QString::fromLatin1(url.toEncoded())} << QString();
            const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
            if (reply.type() == QDBusMessage::ReplyMessage) return true;
        }
        // No file manager on the bus: its folder, at least.
        return openFile(std::filesystem::path(path).parent_path().string());
    }
    std::optional<std::string> applicationPath(const std::string& identifier) override {
        // An identifier names a file in the folder, never a path elsewhere.
        if (identifier.empty() || identifier.find('/') != std::string::npos || identifier == "." ||
            identifier == "..")
            return std::nullopt;
        std::vector<std::string> dirs;
        if (auto home = dataHome()) dirs.push_back(*home);
        const char* env = std::getenv("XDG_DATA_DIRS");
        std::string list = env && *env ? env : "/usr/local/share:/usr/share";
        size_t start = 0;
        while (start <= list.size()) {
            const size_t end = std::min(list.find(':', start), list.size());
            if (end > start) dirs.push_back(list.substr(start, end - start));
            start = end + 1;
        }
        for (const auto& d : dirs) {
            const auto candidate =
                std::filesystem::path(d) / "applications" / (identifier + ".desktop");
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        }
        return std::nullopt;
    }
};

} // namespace

std::shared_ptr<WorkspaceService> makeDefaultWorkspaceService() {
    return std::make_shared<DesktopWorkspace>();
}

} // namespace platform
