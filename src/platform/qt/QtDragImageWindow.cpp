// The drag image on screen: a frameless, click-through window that follows the pointer
// while a drag started in the application runs. Nothing without a display.
#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/qt/QtImageImpl.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

class DragImageWindow final : public QRasterWindow {
public:
    DragImageWindow() {
        setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                 Qt::WindowStaysOnTopHint);
        QSurfaceFormat format;
        format.setAlphaBufferSize(8);
        setFormat(format);
    }
    void setImage(const std::shared_ptr<Image>& image) {
        if (image == m_image) return;
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, width(), height()), Qt::transparent);
        if (m_image) p.drawImage(QRectF(0, 0, width(), height()), m_image->impl().image);
    }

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
    window->setImage(image);
    window->setGeometry(roundToInt(lowerLeft.x), roundToInt(bottom - lowerLeft.y) - h, w, h);
    if (!window->isVisible()) window->show();
}

void DragSession::hideDragImageOnScreen() {
    if (DragImageWindow* window = dragWindow()) window->hide();
}

} // namespace platform
