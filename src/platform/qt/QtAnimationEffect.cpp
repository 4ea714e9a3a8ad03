// The puff of smoke on screen: a small frameless window at the point that grows and fades
// over a third of a second, then goes away. Nothing without a display.
#include "platform/AnimationEffect.h"
#include "platform/Application.h"
#include "platform/qt/QtTranslucentWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

class PuffWindow final : public qt::TranslucentWindow {
public:
    PuffWindow(QPoint centre, int side) {
        setGeometry(centre.x() - side / 2, centre.y() - side / 2, side, side);
        m_timer.setInterval(30);
        // start() draws frame 0, the next nine ticks draw frames 1 to 9, and the tenth, after
        // about 300 ms, ends the puff. deleteLater is needed because this runs inside a signal of
        // m_timer, a member that an immediate delete would destroy.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (++m_frame >= kFrames) {
                m_timer.stop();
                hide();
                deleteLater();
                return;
            }
            drawFrame();
        });
    }

    void start() {
        drawFrame();
        m_timer.start();
    }

private:
    // Five soft clouds around the centre, spreading and fading as the puff goes on.
    void drawFrame() {
        qreal ratio = devicePixelRatio();
        // The image is sized in device pixels, and the painter is scaled by the same ratio so the
        // drawing below can use window units.
        QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) return;
        picture.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the picture is handed on.
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(ratio, ratio);
            // t runs from 0 to 0.9: r grows from 0.25 to 0.475 of the width while the opacity
            // falls from 220; halfway, at t = 0.5, it is 110.
            double t = double(m_frame) / kFrames;
            double r = (0.25 + 0.25 * t) * width();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(235, 235, 240, int(220 * (1 - t))));
            for (int i = 0; i < 5; ++i) {
                double a = i * 2 * 3.14159265358979 / 5 + t;
                QPointF c(width() / 2.0 + std::cos(a) * r * 0.6,
                          height() / 2.0 + std::sin(a) * r * 0.6);
                p.drawEllipse(c, r * 0.55, r * 0.55);
            }
        }
        setPicture(picture);
        present();
    }

    static constexpr int kFrames = 10;
    int m_frame = 0;
    QTimer m_timer;
};

} // namespace

void presentAnimationEffectOnScreen(const ShownAnimationEffect& effect) {
    if (!Application::hasDisplay()) return;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    // Effects count y up from the primary screen's bottom edge, Qt counts it down: with a 1080
    // high screen at y 0, a centre at 200 lands at 880.
    double bottom = double(primary->geometry().y()) + primary->geometry().height();
    // The longer side makes the window square, capped at 512; an empty size falls back to 64.
    int side = std::clamp(roundToInt(std::max(effect.size.width, effect.size.height)), 0, 512);
    if (side <= 0) side = 64;
    // No owner keeps the pointer: the window deletes itself after its last tick, which relies on
    // start() being called and the event loop running.
    auto* puff = new PuffWindow(
        QPoint(roundToInt(effect.centre.x), roundToInt(bottom - effect.centre.y)), side);
    puff->start();
}

} // namespace platform
