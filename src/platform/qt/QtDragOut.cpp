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
    Qt::DropAction result = drag->exec(actions, preferred);

    // Qt answers "ignored" both when nothing took the drop and when Escape cancelled it;
    // after a cancel the button is still down.
    bool stillPressed = QGuiApplication::mouseButtons() != Qt::NoButton;
    Point end = qt::screenPointFromQt(QCursor::pos());
    if (result != Qt::IgnoreAction)
        session->endSystemDrag(DragEndReason::Dropped,
                               qt::operationsFromQt(result) & session->outsideOperationMask(), end);
    else
        session->endSystemDrag(stillPressed ? DragEndReason::Cancelled : DragEndReason::Refused,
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
