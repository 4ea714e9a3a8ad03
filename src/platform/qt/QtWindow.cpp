// The Qt side of windows, screens, the pointer and cursors: a QRasterWindow shows a
// platform::Window's backing image and turns Qt's input into platform events.
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/SystemBackend.h"
#include "platform/TextInputClient.h"
#include "platform/Window.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtImageImpl.h"
#include "platform/qt/QtInputForTesting.h"
#include "platform/qt/QtKeyCodes.h"
#include "platform/qt/QtTranslucentWindow.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace platform {

namespace {

// Screen coordinates (y up from the primary screen's bottom) ↔ Qt's global coordinates
// (y down from the top of the virtual desktop).
double primaryBottom() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return 0;
    QRect g = primary->geometry();
    return double(g.y()) + g.height();
}

Rect fromQt(const QRect& r) {
    return {double(r.x()), primaryBottom() - (double(r.y()) + r.height()), double(r.width()),
            double(r.height())};
}

QRect toQt(Rect r) {
    return QRect(roundToInt(r.x()), roundToInt(primaryBottom() - (r.y() + r.height())),
                 std::max(1, roundToInt(r.width())), std::max(1, roundToInt(r.height())));
}

// The modifier flag a modifier key stands for (0 for caps lock, which toggles).
uint64_t flagOfModifierKey(uint16_t vk) {
    switch (vk) {
    case keycode::kShift:
    case keycode::kRightShift:
        return kEventModifierShift;
    case keycode::kControl:
    case keycode::kRightControl:
        return kEventModifierControl;
    case keycode::kOption:
    case keycode::kRightOption:
        return kEventModifierOption;
    case keycode::kCommand:
    case keycode::kRightCommand:
        return kEventModifierCommand;
    case keycode::kFunction:
        return kEventModifierFunction;
    default:
        return 0;
    }
}

// UTF-16 offsets (Qt's) ↔ code point indexes of a text.
int utf16Offset(const std::u32string& text, size_t index) {
    int offset = 0;
    for (size_t i = 0; i < text.size() && i < index; ++i)
        offset += text[i] > 0xFFFF ? 2 : 1;
    return offset;
}
size_t codePointIndex(const QString& text, int offset) {
    size_t index = 0;
    for (int i = 0; i < text.size() && i < offset; ++i)
        if (!text.at(i).isLowSurrogate()) ++index;
    return index;
}

uint64_t modifiersFromQt(Qt::KeyboardModifiers m) {
    uint64_t flags = 0;
    if (m & Qt::ShiftModifier) flags |= kEventModifierShift;
    if (m & Qt::ControlModifier) flags |= kEventModifierControl;
    if (m & Qt::AltModifier) flags |= kEventModifierOption;
    if (m & Qt::MetaModifier) flags |= kEventModifierCommand;
    if (m & Qt::KeypadModifier) flags |= kEventModifierNumericPad;
    return flags;
}

QCursor toQCursor(const Cursor& c) {
    switch (c.kind()) {
    case Cursor::Kind::Arrow:
        return QCursor(Qt::ArrowCursor);
    case Cursor::Kind::PointingHand:
        return QCursor(Qt::PointingHandCursor);
    case Cursor::Kind::IBeam:
        return QCursor(Qt::IBeamCursor);
    case Cursor::Kind::Crosshair:
        return QCursor(Qt::CrossCursor);
    case Cursor::Kind::DisappearingItem:
        return QCursor(Qt::DragMoveCursor);
    case Cursor::Kind::OpenHand:
        return QCursor(Qt::OpenHandCursor);
    case Cursor::Kind::ClosedHand:
        return QCursor(Qt::ClosedHandCursor);
    case Cursor::Kind::ResizeLeft:
    case Cursor::Kind::ResizeRight:
    case Cursor::Kind::ResizeLeftRight:
        return QCursor(Qt::SizeHorCursor);
    case Cursor::Kind::ResizeUp:
    case Cursor::Kind::ResizeDown:
    case Cursor::Kind::ResizeUpDown:
        return QCursor(Qt::SizeVerCursor);
    case Cursor::Kind::OperationNotAllowed:
        return QCursor(Qt::ForbiddenCursor);
    case Cursor::Kind::ResizeDiagonalUp:
        return QCursor(Qt::SizeBDiagCursor);
    case Cursor::Kind::ResizeDiagonalDown:
        return QCursor(Qt::SizeFDiagCursor);
    case Cursor::Kind::Custom:
        break;
    }
    const auto& image = c.image();
    if (!image || !image->isValid()) return QCursor(Qt::ArrowCursor);
    const QImage& q = image->impl().image;
    Size pts = image->size();
    double sx = pts.width > 0 ? q.width() / pts.width : 1;
    double sy = pts.height > 0 ? q.height() / pts.height : 1;
    return QCursor(QPixmap::fromImage(q), roundToInt(c.hotSpot().x * sx),
                   roundToInt(c.hotSpot().y * sy));
}

class QtWindowHost;
std::set<QtWindowHost*>& hosts() {
    static std::set<QtWindowHost*> all;
    return all;
}

// The host the core last asked to activate, until the system confirms it. Focus changes
// the system reports meanwhile are older than the core's choice: a focus-out of that host
// or a focus-in of another must not undo it.
struct PendingActivation {
    QtWindowHost* host = nullptr;
    QElapsedTimer since;
    static constexpr qint64 kPatienceMs = 1000; // a system that never confirms is believed again

    bool isFor(const QtWindowHost* h) const {
        return host && host == h && since.elapsed() < kPatienceMs;
    }
    bool isForOther(const QtWindowHost* h) const {
        return host && host != h && since.elapsed() < kPatienceMs;
    }
} g_pendingActivation;

// The on-screen window. Created only when a window is first shown on a real display.
class QtWindowHost final : public QRasterWindow {
public:
    explicit QtWindowHost(platform::Window& core) : m_core(&core) { hosts().insert(this); }
    ~QtWindowHost() override {
        hosts().erase(this);
        if (g_pendingActivation.host == this) g_pendingActivation.host = nullptr;
    }

    // The core window is going: drop every later event. While an event of this host is
    // being handled (the core may go during it), the host itself is deleted later.
    void detach() { m_core = nullptr; }
    int handling = 0;
    // Frames the core asked for that the system has not reported yet, oldest first.
    std::vector<Rect> requested;

    // True while the host reports a change the system made, so the core does not echo it.
    bool syncing = false;

    // A window that is not opaque, on a display without a compositing manager, cannot be
    // blended onto what lies behind it: it takes the shape of its visible pixels instead
    // (the X Shape extension, through the window mask) and shows them opaque.
    bool shaped = false;
    // The visible pixels of the backing image (device pixels, y down), what the mask holds.
    QRegion shape;

    // The backing image changed inside dirty (device pixels, y down): the shape is measured
    // again there, and the mask follows when it changed.
    void reshape(const QImage& backing, QRect dirty) {
        dirty &= backing.rect();
        if (dirty.isEmpty()) return;
        QImage part = backing.copy(dirty);
        QRegion now =
            ((shape - dirty) | qt::regionOfAlphaAtLeast(part, 128).translated(dirty.topLeft())) &
            backing.rect();
        if (now == shape && !mask().isEmpty()) return;
        shape = now;
        qreal ratio = backing.width() > 0 && width() > 0 ? qreal(backing.width()) / width() : 1;
        QRegion inWindow =
            ratio == 1 ? shape : QTransform::fromScale(1 / ratio, 1 / ratio).map(shape);
        // An empty mask would mean no shape at all: nothing visible is a shape off the window.
        setMask(inWindow.isEmpty() ? QRegion(-1, -1, 1, 1) : inWindow);
    }

protected:
    bool event(QEvent* e) override {
        if (!m_core) return true;
        ++handling;
        bool result = dispatch(e);
        --handling;
        return result;
    }

    bool dispatch(QEvent* e) {
        switch (e->type()) {
        case QEvent::UpdateRequest:
            m_core->displayIfNeeded();
            break;
        case QEvent::Enter: {
            auto* enter = static_cast<QEnterEvent*>(e);
            Event ev;
            ev.type = EventType::MouseMoved;
            ev.locationInWindow = toWindow(enter->position());
            ev.timestamp = RunLoop::main().now();
            m_core->sendEvent(ev);
            break;
        }
        case QEvent::Leave:
            m_core->pointerLeftWindow();
            break;
        case QEvent::Close:
            // The core decides: its delegate may keep the window open.
            e->ignore();
            m_core->performClose();
            return true;
        case QEvent::InputMethodQuery:
            answerInputMethodQuery(static_cast<QInputMethodQueryEvent*>(e));
            return true;
        case QEvent::InputMethod:
            sendInputMethod(static_cast<QInputMethodEvent*>(e));
            return true;
        case QEvent::NativeGesture:
            if (sendGesture(static_cast<QNativeGestureEvent*>(e))) return true;
            break;
        default:
            break;
        }
        return QRasterWindow::event(e);
    }

    void paintEvent(QPaintEvent* e) override {
        if (!m_core->backingImage()) m_core->display();
        const auto& backing = m_core->backingImage();
        if (!backing) return;
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QImage& image = backing->impl().image;
        // The backing image may have more pixels than points.
        if (shaped && width() > 0 && height() > 0) {
            // Only the part to paint is made opaque.
            const qreal sx = qreal(image.width()) / width(), sy = qreal(image.height()) / height();
            const QRectF area(e->rect());
            const QRect src =
                QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy)
                    .toAlignedRect() &
                image.rect();
            if (src.isEmpty()) return;
            p.drawImage(QRectF(src.x() / sx, src.y() / sy, src.width() / sx, src.height() / sy),
                        qt::opaqueCopy(image, src));
            return;
        }
        QRectF target(0, 0, width(), height());
        p.drawImage(target, image, QRectF(image.rect()));
    }

    void mousePressEvent(QMouseEvent* e) override { sendMouse(e, true, false); }
    void mouseReleaseEvent(QMouseEvent* e) override { sendMouse(e, false, true); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The core counts clicks itself; Qt's second press arrives as a press as well.
    }
    void mouseMoveEvent(QMouseEvent* e) override { sendMouse(e, false, false); }

    void wheelEvent(QWheelEvent* e) override {
        Event ev;
        ev.type = EventType::ScrollWheel;
        ev.locationInWindow = toWindow(e->position());
        ev.modifierFlags = modifiersFromQt(e->modifiers());
        ev.timestamp = RunLoop::main().now();
        if (!e->pixelDelta().isNull()) {
            ev.deltaX = e->pixelDelta().x();
            ev.deltaY = e->pixelDelta().y();
            ev.hasPreciseScrollingDeltas = true;
        } else {
            // One notch (120 eighths of a degree) scrolls one line.
            ev.deltaX = e->angleDelta().x() / 120.0;
            ev.deltaY = e->angleDelta().y() / 120.0;
        }
        m_core->sendEvent(ev);
    }

    void keyPressEvent(QKeyEvent* e) override { sendKey(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { sendKey(e, false); }

    void focusInEvent(QFocusEvent*) override {
        if (g_pendingActivation.isForOther(this) || !m_core->isVisible()) return; // stale
        if (g_pendingActivation.host == this) g_pendingActivation.host = nullptr;
        m_core->makeKeyWindow();
    }
    void focusOutEvent(QFocusEvent*) override {
        if (g_pendingActivation.isFor(this)) return; // from before the core made it key
        if (m_core->isKeyWindow()) m_core->resignKeyWindow();
    }

    void resizeEvent(QResizeEvent*) override { syncFrame(); }
    void moveEvent(QMoveEvent*) override { syncFrame(); }

private:
    Point toWindow(QPointF p) const { return {p.x(), height() - p.y()}; }
    // Pointer events: the global position against the core's frame, which is where the
    // window is meant to be while the system's position of it lags a pending move.
    Point toWindowFromGlobal(QPointF g) const {
        return m_core->convertPointFromScreen({g.x(), primaryBottom() - g.y()});
    }

    void syncFrame() {
        Rect frame = fromQt(geometry());
        // X applies moves later than asked: a report of an older request that is still
        // on its way must not pull the window back from where the core has put it since.
        auto it = std::find(requested.begin(), requested.end(), frame);
        if (it != requested.end()) {
            bool latest = it + 1 == requested.end();
            requested.erase(requested.begin(), it + 1);
            if (!latest) return;
        } else {
            requested.clear(); // the system placed the window itself
        }
        if (frame == m_core->frame()) return;
        syncing = true;
        m_core->setFrame(frame);
        syncing = false;
    }

    void sendMouse(QMouseEvent* e, bool press, bool release) {
        Event ev;
        ev.locationInWindow = toWindowFromGlobal(e->globalPosition());
        ev.modifierFlags = modifiersFromQt(e->modifiers());
        ev.timestamp = RunLoop::main().now();
        if (e->timestamp() != 0) ev.systemTime = double(e->timestamp()) / 1000.0;
        Qt::MouseButton button = e->button();
        if (!press && !release) {
            Qt::MouseButtons held = e->buttons();
            button = held & Qt::LeftButton    ? Qt::LeftButton
                     : held & Qt::RightButton ? Qt::RightButton
                     : held != Qt::NoButton   ? Qt::MiddleButton
                                              : Qt::NoButton;
        }
        if (button == Qt::LeftButton) {
            ev.type = press     ? EventType::LeftMouseDown
                      : release ? EventType::LeftMouseUp
                                : EventType::LeftMouseDragged;
        } else if (button == Qt::RightButton) {
            ev.buttonNumber = 1;
            ev.type = press     ? EventType::RightMouseDown
                      : release ? EventType::RightMouseUp
                                : EventType::RightMouseDragged;
        } else if (button != Qt::NoButton) {
            ev.buttonNumber = 2;
            ev.type = press     ? EventType::OtherMouseDown
                      : release ? EventType::OtherMouseUp
                                : EventType::OtherMouseDragged;
        } else {
            ev.type = EventType::MouseMoved;
        }
        m_core->sendEvent(ev);
    }

    // Touchpad gestures (on X11 from XInput 2.4): the pinch's scale and angle changes, its
    // start and end, and swipes. False for the kinds the core has no event for.
    bool sendGesture(QNativeGestureEvent* g) {
        Event ev;
        switch (g->gestureType()) {
        case Qt::BeginNativeGesture:
            ev.type = EventType::BeginGesture;
            break;
        case Qt::EndNativeGesture:
            ev.type = EventType::EndGesture;
            break;
        case Qt::ZoomNativeGesture:
            ev.type = EventType::Magnify;
            ev.magnification = std::isfinite(g->value()) ? g->value() : 0;
            break;
        case Qt::RotateNativeGesture:
            ev.type = EventType::Rotate;
            ev.rotation = std::isfinite(g->value()) ? g->value() : 0;
            break;
        case Qt::SwipeNativeGesture: {
            // Qt gives the direction as an angle (0 right, 90 up); the event carries the
            // classic unit steps, positive deltaX for a swipe to the left.
            if (!std::isfinite(g->value())) return false;
            const double radians = g->value() * 3.14159265358979323846 / 180;
            ev.type = EventType::Swipe;
            ev.deltaX = double(-std::lround(std::cos(radians)));
            ev.deltaY = double(std::lround(std::sin(radians)));
            break;
        }
        default:
            return false;
        }
        ev.locationInWindow = toWindowFromGlobal(g->globalPosition());
        ev.modifierFlags = modifiersFromQt(g->modifiers());
        ev.timestamp = RunLoop::main().now();
        m_core->sendEvent(ev);
        g->accept();
        return true;
    }

    void sendKey(QKeyEvent* e, bool down) {
        // A held key repeats as key downs marked isARepeat; the releases X puts between
        // them are not the key's release.
        if (!down && e->isAutoRepeat()) return;
        Event ev;
        ev.modifierFlags = modifiersFromQt(e->modifiers());
        ev.keyCode =
            qt::virtualKeyCode(e->key(), e->nativeScanCode(), e->modifiers() & Qt::KeypadModifier);
        ev.timestamp = RunLoop::main().now();
        ev.locationInWindow = m_core->mouseLocationOutsideOfEventStream();
        ev.isARepeat = e->isAutoRepeat();
        if (qt::isModifierKey(ev.keyCode)) {
            // The state after the change: X11 reports the state before it, and Qt mends
            // that only for some of the keys (not for Super).
            if (uint64_t flag = flagOfModifierKey(ev.keyCode))
                ev.modifierFlags = down ? ev.modifierFlags | flag : ev.modifierFlags & ~flag;
            ev.type = EventType::FlagsChanged;
            m_core->sendEvent(ev);
            return;
        }
        ev.type = down ? EventType::KeyDown : EventType::KeyUp;
        std::string special = qt::functionKeyCharacters(ev.keyCode);
        std::string text = e->text().toStdString();
        ev.characters = special.empty() ? text : special;
        // Without the modifiers except shift: a letter pressed with control still reads as
        // that letter.
        int key = e->key();
        if (!special.empty()) {
            ev.charactersIgnoringModifiers = special;
        } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            char c = char('a' + (key - Qt::Key_A));
            if (e->modifiers() & Qt::ShiftModifier) c = char(c - 'a' + 'A');
            ev.charactersIgnoringModifiers = std::string(1, c);
        } else if (key >= 0x20 && key < 0x7f) {
            ev.charactersIgnoringModifiers = text.empty() ? std::string(1, char(key)) : text;
        } else {
            ev.charactersIgnoringModifiers = text;
        }
        m_core->sendEvent(ev);
    }

    void answerInputMethodQuery(QInputMethodQueryEvent* q) {
        TextInputClient* client = m_core->textInputClient();
        const Qt::InputMethodQueries queries = q->queries();
        if (queries & Qt::ImEnabled) q->setValue(Qt::ImEnabled, client != nullptr);
        if (!client) {
            q->accept();
            return;
        }
        const std::string text = client->textForInputMethod();
        const std::u32string text32 = toUtf32(text);
        const TextRange selection = client->selectedRange();
        if (queries & Qt::ImCursorRectangle) {
            Rect r = client->caretRectForInputMethod();
            q->setValue(Qt::ImCursorRectangle,
                        QRectF(r.x(), height() - r.maxY(), r.width(), r.height()));
        }
        if (queries & Qt::ImSurroundingText)
            q->setValue(Qt::ImSurroundingText, QString::fromStdString(text));
        if (queries & Qt::ImCursorPosition)
            q->setValue(Qt::ImCursorPosition, utf16Offset(text32, selection.end()));
        if (queries & Qt::ImAnchorPosition)
            q->setValue(Qt::ImAnchorPosition, utf16Offset(text32, selection.location));
        if (queries & Qt::ImCurrentSelection)
            q->setValue(Qt::ImCurrentSelection,
                        QString::fromStdU32String(text32.substr(
                            std::min(selection.location, text32.size()), selection.length)));
        if (queries & Qt::ImHints) q->setValue(Qt::ImHints, int(Qt::ImhNone));
        q->accept();
    }

    void sendInputMethod(QInputMethodEvent* im) {
        TextInputEvent te;
        const QString preedit = im->preeditString();
        te.preedit = preedit.toStdString();
        te.preeditCursor = codePointIndex(preedit, int(preedit.size()));
        for (const QInputMethodEvent::Attribute& a : im->attributes())
            if (a.type == QInputMethodEvent::Cursor)
                te.preeditCursor = codePointIndex(preedit, std::max(0, a.start));
        te.commit = im->commitString().toStdString();
        // Qt counts the replacement in UTF-16 units; outside the astral planes they are
        // code points.
        te.replacementStart = im->replacementStart();
        te.replacementLength = size_t(std::max(0, im->replacementLength()));
        m_core->sendTextInput(te);
        im->accept();
    }

    platform::Window* m_core;
};

class QtWindowBackend final : public WindowBackend {
public:
    explicit QtWindowBackend(Window& core) : m_core(core) {}
    ~QtWindowBackend() override {
        if (!m_host) return;
        m_host->detach();
        if (m_host->handling > 0) m_host.release()->deleteLater();
    }

    void setFrame(Rect frame) override {
        if (m_host && !m_host->syncing) {
            auto& pending = m_host->requested;
            if (pending.size() >= 64) pending.erase(pending.begin());
            pending.push_back(fromQt(toQt(frame))); // as the system will report it
            m_host->setGeometry(toQt(frame));
        }
    }
    void setVisible(bool visible) override {
        if (visible && !m_host && Application::hasDisplay()) createHost();
        if (!m_host) return;
        if (visible && !m_host->isVisible()) chooseSurface(); // a compositor may have come or gone
        m_host->setVisible(visible);
    }
    void setTitle(const std::string& title) override {
        if (m_host) m_host->setTitle(QString::fromStdString(title));
    }
    void setStyleMask(uint64_t) override { applyFlags(); }
    void setLevel(int) override { applyFlags(); }
    void setAlphaValue(double alpha) override {
        if (m_host) m_host->setOpacity(alpha);
    }
    void setOpaque(bool) override {
        // The surface format is fixed once the host exists; later changes show on re-creation.
    }
    void makeKey() override {
        if (!m_host || !m_host->isVisible()) return;
        g_pendingActivation.host = m_host.get();
        g_pendingActivation.since.start();
        // Qt focuses an override-redirect window itself (XSetInputFocus, once it is mapped).
        m_host->requestActivate();
    }
    void scheduleDisplay() override {
        if (m_host) m_host->requestUpdate();
    }
    void flush(const Image& backing, Rect dirty) override {
        if (!m_host) return;
        double h = m_core.frame().height();
        QRect area(QPoint(int(std::floor(dirty.minX())), int(std::floor(h - dirty.maxY()))),
                   QPoint(int(std::ceil(dirty.maxX())), int(std::ceil(h - dirty.minY()))));
        if (m_host->shaped) {
            const QImage& image = backing.impl().image;
            double sx = backing.size().width > 0 ? image.width() / backing.size().width : 1;
            double sy = backing.size().height > 0 ? image.height() / backing.size().height : 1;
            m_host->reshape(
                image, QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy)
                           .toAlignedRect());
        }
        m_host->update(area);
    }
    std::optional<Point> pointerLocation() const override { return backend::systemMouseLocation(); }
    void textInputStateChanged() override {
        if (!m_host || QGuiApplication::focusWindow() != m_host.get()) return;
        QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
    }
    double titleBarHeight() const override {
        return m_host && m_host->isVisible() ? std::max(0, m_host->frameMargins().top()) : 0;
    }
    double backingScaleFactor() const override {
        if (m_host) return m_host->devicePixelRatio();
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->devicePixelRatio() : 1;
    }

    QtWindowHost* host() const { return m_host.get(); }
    void createHost() {
        m_host = std::make_unique<QtWindowHost>(m_core);
        chooseSurface();
        m_host->setTitle(QString::fromStdString(m_core.title()));
        m_host->setGeometry(toQt(m_core.frame()));
        m_host->setOpacity(m_core.alphaValue());
        m_host->setCursor(toQCursor(Cursor::current()));
        applyFlags();
    }

private:
    // An alpha channel when the window is not opaque and a compositing manager blends it;
    // otherwise none, and shaped when not opaque. The surface is made anew when that changes
    // (only while hidden).
    void chooseSurface() {
        if (m_core.isOpaque() && !m_host->shaped) return;
        const bool shaped = !m_core.isOpaque() && !qt::compositingManagerRunning();
        const int alpha = shaped ? 0 : 8;
        if (!m_core.isOpaque() && m_host->requestedFormat().alphaBufferSize() != alpha) {
            if (m_host->handle()) m_host->destroy();
            QSurfaceFormat format = m_host->requestedFormat();
            format.setAlphaBufferSize(alpha);
            m_host->setFormat(format);
        }
        if (shaped != m_host->shaped) {
            m_host->shaped = shaped;
            m_host->shape = QRegion();
            m_host->setMask(QRegion());
            // The next pass measures the whole window.
            if (shaped && m_core.backingImage()) {
                const QImage& image = m_core.backingImage()->impl().image;
                m_host->reshape(image, image.rect());
            }
        }
    }

    void applyFlags() {
        if (!m_host) return;
        uint64_t mask = m_core.styleMask();
        Qt::WindowFlags flags = Qt::Window;
        if (mask == kWindowStyleBorderless) {
            flags |= Qt::FramelessWindowHint;
        } else {
            flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
            if (mask & kWindowStyleClosable) flags |= Qt::WindowCloseButtonHint;
            if (mask & kWindowStyleMiniaturizable) flags |= Qt::WindowMinimizeButtonHint;
            if (mask & kWindowStyleResizable) flags |= Qt::WindowMaximizeButtonHint;
        }
        if (m_core.level() > kWindowLevelNormal) flags |= Qt::WindowStaysOnTopHint;
        if (m_core.level() >= kWindowLevelUnmanaged)
            flags |= Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint;
        if (m_core.level() >= kWindowLevelPopUpMenu) flags |= Qt::Tool;
        m_host->setFlags(flags);
        if (!(mask & kWindowStyleResizable) && mask != kWindowStyleBorderless) {
            QSize size = toQt(m_core.frame()).size();
            m_host->setMinimumSize(size);
            m_host->setMaximumSize(size);
        } else {
            m_host->setMinimumSize(QSize(0, 0));
            m_host->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
        }
    }

    platform::Window& m_core;
    std::unique_ptr<QtWindowHost> m_host;
};

} // namespace

std::unique_ptr<WindowBackend> makeWindowBackend(Window& window) {
    if (!qt::haveGuiApp("a window")) return nullptr;
    return std::make_unique<QtWindowBackend>(window);
}

namespace qt {

namespace {
QtWindowHost* hostFor(Window& window) {
    auto* backend = dynamic_cast<QtWindowBackend*>(window.backend());
    return backend ? backend->host() : nullptr;
}
} // namespace

bool attachHostForTesting(Window& window) {
    auto* backend = dynamic_cast<QtWindowBackend*>(window.backend());
    if (!backend) return false;
    if (!backend->host()) backend->createHost();
    return true;
}

bool sendQtMouseForTesting(Window& window, QtMouseAction action, double x, double y, int button,
                           int buttons, int modifiers, unsigned long systemMs) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QEvent::Type type = action == QtMouseAction::Press     ? QEvent::MouseButtonPress
                        : action == QtMouseAction::Release ? QEvent::MouseButtonRelease
                                                           : QEvent::MouseMove;
    QPointF local(x, y);
    QMouseEvent ev(type, local, host->mapToGlobal(local), Qt::MouseButton(button),
                   Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
    ev.setTimestamp(systemMs);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

bool sendQtWheelForTesting(Window& window, double x, double y, int angleDeltaX, int angleDeltaY,
                           int modifiers) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QPointF local(x, y);
    QWheelEvent ev(local, host->mapToGlobal(local), QPoint(), QPoint(angleDeltaX, angleDeltaY),
                   Qt::NoButton, Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

bool sendQtKeyForTesting(Window& window, bool press, int key, uint32_t nativeScanCode,
                         const std::string& text, int modifiers, bool autoRepeat) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QKeyEvent ev(press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                 Qt::KeyboardModifiers(modifiers), nativeScanCode, 0, 0,
                 QString::fromStdString(text), autoRepeat);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

bool sendQtInputMethodForTesting(Window& window, const std::string& preedit, int preeditCursor,
                                 const std::string& commit, int replacementStart,
                                 int replacementLength) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QList<QInputMethodEvent::Attribute> attributes;
    attributes.push_back(
        QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preeditCursor, 1, QVariant()));
    QInputMethodEvent ev(QString::fromStdString(preedit), attributes);
    ev.setCommitString(QString::fromStdString(commit), replacementStart, replacementLength);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

std::optional<QtInputMethodState> queryQtInputMethodForTesting(Window& window) {
    QtWindowHost* host = hostFor(window);
    if (!host) return std::nullopt;
    QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImSurroundingText |
                             Qt::ImCursorPosition | Qt::ImAnchorPosition);
    QCoreApplication::sendEvent(host, &q);
    QtInputMethodState state;
    state.enabled = q.value(Qt::ImEnabled).toBool();
    QRectF r = q.value(Qt::ImCursorRectangle).toRectF();
    state.cursorRect = {r.x(), r.y(), r.width(), r.height()};
    state.surroundingText = q.value(Qt::ImSurroundingText).toString().toStdString();
    state.cursorPosition = q.value(Qt::ImCursorPosition).toInt();
    state.anchorPosition = q.value(Qt::ImAnchorPosition).toInt();
    return state;
}

bool sendQtGestureForTesting(Window& window, int gestureType, double x, double y, double value) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QPointF local(x, y);
    QNativeGestureEvent ev(Qt::NativeGestureType(gestureType),
                           QPointingDevice::primaryPointingDevice(), 2, local, local,
                           host->mapToGlobal(local), value, QPointF());
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

bool reportQtGeometryForTesting(Window& window, Rect frame) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    const QRect g = toQt(frame);
    const QPoint oldPos = host->position();
    host->QWindow::setGeometry(g); // not shown: only stored, no request recorded
    QMoveEvent ev(g.topLeft(), oldPos);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

bool sendQtFocusForTesting(Window& window, bool in) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QFocusEvent ev(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

bool sendQtLeaveForTesting(Window& window) {
    QtWindowHost* host = hostFor(window);
    if (!host) return false;
    QEvent ev(QEvent::Leave);
    QCoreApplication::sendEvent(host, &ev);
    return true;
}

} // namespace qt

namespace backend {

std::optional<DoubleClickSettings> systemDoubleClickSettings() {
    if (!QGuiApplication::instance()) return std::nullopt;
    QStyleHints* hints = QGuiApplication::styleHints();
    return DoubleClickSettings{hints->mouseDoubleClickInterval() / 1000.0,
                               double(hints->mouseDoubleClickDistance())};
}

std::optional<int> systemWheelScrollLines() {
    if (!QGuiApplication::instance()) return std::nullopt;
    return QGuiApplication::styleHints()->wheelScrollLines();
}

std::vector<Screen> systemScreens() {
    // Headless runs use the fixed screen of the core, the same on every machine.
    if (!Application::hasDisplay()) return {};
    std::vector<Screen> out;
    QScreen* primary = QGuiApplication::primaryScreen();
    auto add = [&](QScreen* s) {
        out.emplace_back(fromQt(s->geometry()), fromQt(s->availableGeometry()),
                         s->devicePixelRatio());
    };
    if (primary) add(primary);
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) add(s);
    return out;
}

std::optional<Point> systemMouseLocation() {
    if (!Application::hasDisplay()) return std::nullopt;
    QPoint p = QCursor::pos();
    return Point{double(p.x()), primaryBottom() - p.y()};
}

void systemSetCursor(const Cursor& c) {
    if (!Application::hasDisplay()) return;
    QCursor q = toQCursor(c);
    for (QtWindowHost* host : hosts())
        host->setCursor(q);
}

} // namespace backend

} // namespace platform
