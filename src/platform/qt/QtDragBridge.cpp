// Qt's drag events on the application's windows. A drag from another application becomes
// a drag session of the toolkit, so destinations see it as they see drags from inside; our
// own session, once handed to Qt's drag (it left every window), gets the pointer back here
// when it returns over one of our windows.
#include "platform/qt/QtDragBridge.h"

#include "platform/DragSession.h"
#include "platform/Pasteboard.h"
#include "platform/qt/QtDragBridgeForTesting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace platform::qt {

namespace {

// The session of the drag that is over one of our windows, if any.
std::shared_ptr<DragSession>& external() {
    static std::shared_ptr<DragSession> session;
    return session;
}

bool& outsideAccepted() {
    static bool accepted = false;
    return accepted;
}

// What the other application offers, as typed pasteboard data: local files, an image,
// text. The URI list is read by the pasteboard's own parser, as the clipboard's is: file
// names byte for byte (QUrl::toLocalFile would make bytes that are not UTF-8 into U+FFFD,
// naming a file that is not there), only this machine's files (an empty host or
// "localhost"), no name with a NUL byte. Other URLs are left out. The pasteboard's name is
// released when the drag's session ends.
std::shared_ptr<Pasteboard> pasteboardFrom(const QMimeData& mime) {
    auto pasteboard = Pasteboard::withUniqueName();
    pasteboard->clearContents();
    if (mime.hasUrls()) {
        const QByteArray list = mime.data(QStringLiteral("text/uri-list"));
        const auto paths = Pasteboard::fileNamesFromURIList(
            std::string_view(list.constData(), size_t(list.size())));
        if (!paths.empty()) pasteboard->setFileNames(paths);
    }
    if (mime.hasImage()) {
        QImage image = qvariant_cast<QImage>(mime.imageData());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            pasteboard->setData(PasteboardType::PNG,
                                std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    if (mime.hasText()) pasteboard->setString(mime.text().toStdString());
    return pasteboard;
}

// Our own session, handed to Qt's drag, over one of our windows.
uint64_t handleOwn(DragSession& own, SystemDragPhase phase, Point screen) {
    auto keep = own.shared_from_this();
    switch (phase) {
    case SystemDragPhase::Enter:
    case SystemDragPhase::Move:
        own.moveTo(screen);
        return own.currentOperation();
    case SystemDragPhase::Leave:
        own.pointerLeftApplication();
        return kDragOperationNone;
    case SystemDragPhase::Drop:
        own.drop(screen);
        return own.endReason() == DragEndReason::Dropped ? own.currentOperation()
                                                         : kDragOperationNone;
    }
    return kDragOperationNone;
}

// One step of a drag; answers the operation the destination under the pointer accepts.
uint64_t handle(SystemDragPhase phase, Point screen, const QMimeData* mime,
                Qt::DropActions possible) {
    // While our own drag runs in Qt's hands, any drag Qt shows us is that one.
    if (DragSession* own = DragSession::current(); own && own->isHandedToSystem())
        return handleOwn(*own, phase, screen);
    auto& session = external();
    switch (phase) {
    case SystemDragPhase::Enter:
        if (session) session->cancel();
        session.reset();
        // A drag of our own already runs the pointer: it is not another application's.
        if (!outsideAccepted() || DragSession::current() || !mime) return kDragOperationNone;
        session = DragSession::beginFromOutside(pasteboardFrom(*mime), screen,
                                                operationsFromQt(possible));
        if (!session) return kDragOperationNone;
        session->moveTo(screen);
        return session->currentOperation();
    case SystemDragPhase::Move:
        if (!session) return kDragOperationNone;
        session->moveTo(screen);
        return session->currentOperation();
    case SystemDragPhase::Leave:
        if (session) session->cancel();
        session.reset();
        return kDragOperationNone;
    case SystemDragPhase::Drop: {
        if (!session) return kDragOperationNone;
        auto ending = std::move(session);
        ending->drop(screen);
        return ending->endReason() == DragEndReason::Dropped ? ending->currentOperation()
                                                             : kDragOperationNone;
    }
    }
    return kDragOperationNone;
}

// Watches the drag events Qt sends to our windows (widget windows keep their own).
class DragBridge final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        auto type = e->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
            type != QEvent::Drop)
            return false;
        auto* window = qobject_cast<QWindow*>(target);
        if (!window || window->inherits("QWidgetWindow")) return false;
        DragSession* own = DragSession::current();
        if (!outsideAccepted() && !(own && own->isHandedToSystem())) return false;
        if (type == QEvent::DragLeave) {
            handle(SystemDragPhase::Leave, {}, nullptr, {});
            return true;
        }
        auto* drop = static_cast<QDropEvent*>(e);
        Point screen = screenPointFromQt(window->mapToGlobal(drop->position()));
        SystemDragPhase phase = type == QEvent::DragEnter  ? SystemDragPhase::Enter
                                : type == QEvent::DragMove ? SystemDragPhase::Move
                                                           : SystemDragPhase::Drop;
        uint64_t op = handle(phase, screen, drop->mimeData(), drop->possibleActions());
        Qt::DropAction action = actionFromOperation(op);
        // The enter is always taken, so the moves keep coming while the pointer looks for
        // a place that accepts.
        if (action != Qt::IgnoreAction || type == QEvent::DragEnter) {
            drop->setDropAction(action);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
};

// Data as another program's drag gives it: every format's bytes as they were sent (a plain
// QMimeData would parse a URI list into QUrls when it is set and write it out again).
class ForeignMimeData final : public QMimeData {
public:
    explicit ForeignMimeData(
        const std::vector<std::pair<std::string, std::vector<uint8_t>>>& formats) {
        for (const auto& [format, bytes] : formats)
            m_data.emplace_back(
                QString::fromStdString(format),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    QStringList formats() const override {
        QStringList out;
        for (const auto& entry : m_data)
            out.push_back(entry.first);
        return out;
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        for (const auto& entry : m_data)
            if (entry.first == format) return entry.second;
        return {};
    }

private:
    std::vector<std::pair<QString, QByteArray>> m_data;
};

} // namespace

std::vector<std::string> fileNamesOfUriListForTesting(const std::string& uriList) {
    ForeignMimeData mime({{"text/uri-list", std::vector<uint8_t>(uriList.begin(), uriList.end())}});
    auto pasteboard = pasteboardFrom(mime);
    return pasteboard->fileNames();
}

bool deliverSystemDragForTesting(SystemDragPhase phase, Point screenPoint,
                                 const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const auto& p : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    mime.setUrls(urls);
    return handle(phase, screenPoint, &mime, Qt::CopyAction) != kDragOperationNone;
}

bool deliverSystemDragDataForTesting(
    SystemDragPhase phase, Point screenPoint,
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& formats) {
    ForeignMimeData mime(formats);
    return handle(phase, screenPoint, &mime, Qt::CopyAction) != kDragOperationNone;
}

void installDragBridge() {
    static QCoreApplication* installedOn = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app == installedOn) return;
    app->installEventFilter(new DragBridge(app));
    installedOn = app;
}

void acceptDragsFromOutside() {
    outsideAccepted() = true;
    installDragBridge();
}

Point screenPointFromQt(QPointF global) {
    QScreen* primary = QGuiApplication::primaryScreen();
    double bottom = primary ? double(primary->geometry().y()) + primary->geometry().height() : 0;
    return {global.x(), bottom - global.y()};
}

uint64_t operationsFromQt(Qt::DropActions actions) {
    uint64_t mask = kDragOperationNone;
    if (actions & Qt::CopyAction) mask |= kDragOperationCopy;
    if (actions & Qt::MoveAction) mask |= kDragOperationMove;
    if (actions & Qt::LinkAction) mask |= kDragOperationLink;
    return mask;
}

Qt::DropActions actionsFromOperations(uint64_t mask) {
    Qt::DropActions actions;
    if (mask & kDragOperationCopy) actions |= Qt::CopyAction;
    if (mask & kDragOperationMove) actions |= Qt::MoveAction;
    if (mask & kDragOperationLink) actions |= Qt::LinkAction;
    return actions;
}

Qt::DropAction actionFromOperation(uint64_t op) {
    if (op & kDragOperationCopy) return Qt::CopyAction;
    if (op & kDragOperationMove) return Qt::MoveAction;
    if (op & kDragOperationLink) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace platform::qt

namespace platform {

void DragSession::enableDragsFromOtherApplications() {
    qt::acceptDragsFromOutside();
}

} // namespace platform
