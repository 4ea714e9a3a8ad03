// The drag image on screen: a frameless, click-through window that follows the pointer
// while a drag started in the application runs. Nothing without a display.
#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/qt/QtImageImpl.h"
#include "platform/qt/QtTranslucentWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

class DragImageWindow final : public qt::TranslucentWindow {
public:
    // The picture is made again only for another image or another size.
    void showImage(const std::shared_ptr<Image>& image, QRect geometry) {
        bool resized = geometry.size() != size();
        setGeometry(geometry);
        if (image != m_image || resized || !isVisible()) {
            m_image = image;
            qreal ratio = devicePixelRatio();
            QImage picture(geometry.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull()) return;
            picture.fill(Qt::transparent);
            {
                QPainter p(&picture);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRectF(picture.rect()), m_image->impl().image);
            }
            setPicture(picture);
        }
        present();
    }
    void forget() { m_image.reset(); }

private:
    std::shared_ptr<Image> m_image;
};

// Made on the first drag and kept for the life of the process: destroying a window after
// the application is gone (a static's destructor) would crash at exit.
DragImageWindow*& dragWindow() {
    static DragImageWindow* window = nullptr;
    return window;
}

} // namespace

void DragSession::showDragImageOnScreen(const std::shared_ptr<Image>& image, Point lowerLeft) {
    if (!image || !Application::hasDisplay()) return;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    double bottom = double(primary->geometry().y()) + primary->geometry().height();
    Size size = image->size();
    int w = std::max(1, roundToInt(size.width)), h = std::max(1, roundToInt(size.height));
    auto& window = dragWindow();
    if (!window) window = new DragImageWindow;
    window->showImage(image,
                      QRect(roundToInt(lowerLeft.x), roundToInt(bottom - lowerLeft.y) - h, w, h));
}

void DragSession::hideDragImageOnScreen() {
    if (DragImageWindow* window = dragWindow()) {
        window->hide();
        window->forget();
    }
}

} // namespace platform
