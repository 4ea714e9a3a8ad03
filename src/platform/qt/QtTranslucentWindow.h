// A frameless, click-through window that shows a picture with transparent parts: the drag
// image and the puff of smoke. Under a compositing manager the picture is blended onto
// what lies beneath; without one (a bare X server) the X server cannot blend, so the
// window takes the shape of the picture's visible pixels instead and shows them opaque.
#pragma once

#include <QImage>
#include <QRasterWindow>
#include <QRegion>

namespace platform::qt {

// Whether a compositing manager runs on the display (on X11, whether the screen's
// compositing-manager selection has an owner). Other window systems always composite.
bool compositingManagerRunning();

// The window pixels (x, y from the top-left) of image whose alpha is at least minAlpha.
QRegion regionOfAlphaAtLeast(const QImage& image, int minAlpha);

// The pixels of area (clipped to the image; the whole image when area is null) with their
// own colours at full opacity, straight from the premultiplied ones: what a window without
// an alpha channel shows inside its shape.
QImage opaqueCopy(const QImage& premultiplied, QRect area = QRect());

class TranslucentWindow : public QRasterWindow {
public:
    TranslucentWindow();

    // The picture to show, the window's size in device pixels (any format). The shape
    // and the way of showing are chosen anew when the window is hidden, so a compositing
    // manager started or stopped is noticed at the next showing.
    void setPicture(const QImage& picture);
    // Shows the window, or hides it when nothing of the picture would be seen.
    void present();

    // True while the window shows its picture as a shape (no compositing manager).
    bool shaped() const { return m_shaped; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_shown; // premultiplied ARGB, what paintEvent copies to the window
    bool m_shaped = false;
    bool m_decided = false;
    bool m_blank = false; // shaped, and no pixel visible enough to show
};

} // namespace platform::qt
