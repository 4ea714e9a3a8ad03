// Drags leaving the application: a session whose pointer has left every window of the
// application is handed to Qt's drag and drop, so another program can take its data. When
// the pointer comes back over one of our windows, the drag bridge routes Qt's drag events
// into the same session; when Qt's drag is over, the session ends with what happened.
#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/Image.h"
#include "platform/qt/QtDragBridge.h"
#include "platform/qt/QtDragBridgeForTesting.h"
#include "platform/qt/QtImageImpl.h"
#include "platform/qt/QtMimeData.h"

#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

// The object Qt's drag names as its source.
QObject* dragSourceObject() {
    static QPointer<QObject> source;
    if (!source) source = new QObject(QCoreApplication::instance());
    return source;
}

void setDragImage(QDrag& drag, const DragSession& session) {
    std::shared_ptr<Image> image = session.draggedImage();
    if (!image || !image->isValid()) return;
    Size size = image->size();
    if (!(size.width > 0) || !(size.height > 0)) return;
    QPixmap pixmap = QPixmap::fromImage(image->impl().image);
    pixmap.setDevicePixelRatio(double(image->pixelWidth()) / size.width);
    // Where the pointer holds the image, from the image's top-left corner (y down).
    Point lowerLeft = session.imageLocationOnScreen();
    Point pointer = session.pointerLocation();
    drag.setPixmap(pixmap);
    drag.setHotSpot(QPoint(roundToInt(pointer.x - lowerLeft.x),
                           roundToInt(lowerLeft.y + size.height - pointer.y)));
}

// Watches, while Qt's drag runs, for the release of the last button reaching the
// application. Qt's drag takes every mouse event until it ends, and the release that ends
// it is handed on only after exec has returned (posted, so not spontaneous): a release
// seen here came after the drag ended without one, by Escape. It may still come before
// exec returns, when the button state already reads as released.
class ReleaseWatch final : public QObject {
public:
    // Installed before Qt's drag installs its own filter, so this one sees only what that
    // one lets through.
    ReleaseWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ReleaseWatch() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }
    bool released = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && e->spontaneous() &&
            static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
            released = true;
        return false;
    }
};

void runSystemDrag(const std::weak_ptr<DragSession>& weak) {
    std::shared_ptr<DragSession> session = weak.lock();
    if (!session || !session->isRunning() || session->isHandedToSystem()) return;
    // Let go before Qt's drag could start: the window has the release, and the session
    // ends there.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
    Pasteboard* pasteboard = session->draggingPasteboard();
    Qt::DropActions actions = qt::actionsFromOperations(session->outsideOperationMask());
    if (!pasteboard || !actions) return;

    auto* drag = new QDrag(dragSourceObject()); // Qt deletes it when the drag is over
    drag->setMimeData(qt::mimeDataFromPasteboard(*pasteboard).release());
    setDragImage(*drag, *session);
    Qt::DropAction preferred = actions & Qt::CopyAction   ? Qt::CopyAction
                               : actions & Qt::MoveAction ? Qt::MoveAction
                                                          : Qt::LinkAction;
    session->handOverToSystem();
    ReleaseWatch watch;
    Qt::DropAction result = drag->exec(actions, preferred);

    // Qt answers "ignored" both when nothing took the drop and when Escape cancelled it;
    // after a cancel the button is still down, or its release came past Qt's drag.
    bool cancelled = QGuiApplication::mouseButtons() != Qt::NoButton || watch.released;
    Point end = qt::screenPointFromQt(QCursor::pos());
    if (result != Qt::IgnoreAction)
        session->endSystemDrag(DragEndReason::Dropped,
                               qt::operationsFromQt(result) & session->outsideOperationMask(), end);
    else
        session->endSystemDrag(cancelled ? DragEndReason::Cancelled : DragEndReason::Refused,
                               kDragOperationNone, end);
}

} // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>>
qt::systemDragFormatsForTesting(const Pasteboard& pasteboard) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> formats;
    std::unique_ptr<QMimeData> mime = mimeDataFromPasteboard(pasteboard);
    for (const QString& format : mime->formats()) {
        QByteArray bytes = mime->data(format);
        formats.emplace_back(format.toStdString(),
                             std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    return formats;
}

bool DragSession::startSystemDrag(const std::shared_ptr<DragSession>& session) {
    if (!session || !Application::hasDisplay() || !session->draggingPasteboard()) return false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    if (!qt::actionsFromOperations(session->outsideOperationMask())) return false;
    qt::installDragBridge();
    // After the event that moved the pointer out: Qt's drag runs its own event loop.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [weak = std::weak_ptr<DragSession>(session)] { runSystemDrag(weak); });
    return true;
}

} // namespace platform
