// A window: the root of a view tree on a screen, its event dispatcher and draw pass.
#pragma once

#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/PointerTracker.h"
#include "platform/Responder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FieldEditor;
class Image;
class TextInputClient;
struct TextInputEvent;
class Timer;
class TrackingArea;
class View;
class Window;

// Style mask bits, numbered as the classic desktop toolkit numbers them.
inline constexpr uint64_t kWindowStyleBorderless = 0;
inline constexpr uint64_t kWindowStyleTitled = 1 << 0;
inline constexpr uint64_t kWindowStyleClosable = 1 << 1;
inline constexpr uint64_t kWindowStyleMiniaturizable = 1 << 2;
inline constexpr uint64_t kWindowStyleResizable = 1 << 3;

// Window levels: higher levels float above lower ones.
inline constexpr int kWindowLevelNormal = 0;
inline constexpr int kWindowLevelFloating = 3;
inline constexpr int kWindowLevelModalPanel = 8;
// From this level up the window manager does not manage the window (override-redirect on
// X11): it is not moved, decorated or listed, and the application gives it the focus.
inline constexpr int kWindowLevelUnmanaged = 14;
inline constexpr int kWindowLevelPopUpMenu = 101;
inline constexpr int kWindowLevelScreenSaver = 1000;

// Posted on the default notification center with the window as object, after the
// delegate has been told.
inline constexpr std::string_view kWindowDidBecomeKeyNotification =
    "WindowDidBecomeKeyNotification";
inline constexpr std::string_view kWindowDidResignKeyNotification =
    "WindowDidResignKeyNotification";
inline constexpr std::string_view kWindowDidBecomeMainNotification =
    "WindowDidBecomeMainNotification";
inline constexpr std::string_view kWindowDidResignMainNotification =
    "WindowDidResignMainNotification";
inline constexpr std::string_view kWindowWillCloseNotification = "WindowWillCloseNotification";
inline constexpr std::string_view kWindowDidMoveNotification = "WindowDidMoveNotification";
inline constexpr std::string_view kWindowDidResizeNotification = "WindowDidResizeNotification";

// Told of the window's life; every method has an empty default.
struct WindowDelegate {
    virtual ~WindowDelegate() = default;
    // Asked before close(); false keeps the window open.
    virtual bool windowShouldClose(Window& window) { return true; }
    virtual void windowWillClose(Window& window) {}
    virtual void windowDidBecomeKey(Window& window) {}
    virtual void windowDidResignKey(Window& window) {}
    virtual void windowDidBecomeMain(Window& window) {}
    virtual void windowDidResignMain(Window& window) {}
    virtual void windowDidMove(Window& window) {}
    virtual void windowDidResize(Window& window) {}
};

// What the system side of a window does (implemented on Qt in platform/qt). The core
// calls it to mirror its state; the backend calls Window::sendEvent and friends back.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    // Screen coordinates (y up); the content rectangle of the window.
    virtual void setFrame(Rect frame) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setStyleMask(uint64_t styleMask) = 0;
    virtual void setLevel(int level) = 0;
    virtual void setAlphaValue(double alpha) = 0;
    virtual void setOpaque(bool opaque) = 0;
    virtual void makeKey() = 0;
    // The window has a dirty region: run displayIfNeeded soon (on the next frame).
    virtual void scheduleDisplay() = 0;
    // The part of the content (window coordinates) drawn anew, to be shown on screen.
    virtual void flush(const Image& backing, Rect dirty) = 0;
    // Where the pointer is, in screen coordinates, if the system can tell.
    virtual std::optional<Point> pointerLocation() const = 0;
    // Device pixels per point of the screen the window is on.
    virtual double backingScaleFactor() const { return 1; }
    // Points the system's title bar and top border take above the content (0 borderless
    // or without a window system).
    virtual double titleBarHeight() const { return 0; }
    // The text input client changed (another first responder, a moved caret): the input
    // method asks again what it needs.
    virtual void textInputStateChanged() {}
};

class Window : public Responder, public std::enable_shared_from_this<Window> {
public:
    // contentRect: screen coordinates. The window is created ordered out, with an empty
    // content view the size of contentRect. Windows are normally held in shared_ptrs
    // (std::make_shared) so events can keep them alive while they run.
    explicit Window(Rect contentRect,
                    uint64_t styleMask = kWindowStyleTitled | kWindowStyleClosable |
                                         kWindowStyleMiniaturizable | kWindowStyleResizable);
    ~Window() override;

    // ---- Content ---------------------------------------------------------------------
    // The root of the view tree; its frame is the content area in window coordinates
    // (origin bottom-left, y up). Setting a view resizes it to the content area.
    View* contentView() const { return m_contentView.get(); }
    const std::shared_ptr<View>& contentViewPtr() const { return m_contentView; }
    void setContentView(std::shared_ptr<View> view);

    // ---- Geometry --------------------------------------------------------------------
    // Screen coordinates (origin bottom-left of the primary screen, y up). The frame is the
    // content area; the system's decorations lie outside it.
    Rect frame() const { return m_frame; }
    void setFrame(Rect frame);
    void setFrameOrigin(Point origin);
    void setContentSize(Size size);
    // Centres the window a little above the middle of the main screen's visible frame.
    void center();
    // Window coordinates ↔ screen coordinates.
    Point convertPointToScreen(Point p) const { return p + m_frame.origin; }
    Point convertPointFromScreen(Point p) const { return p - m_frame.origin; }
    Rect convertRectToScreen(Rect r) const { return r.offsetBy(m_frame.x(), m_frame.y()); }
    Rect convertRectFromScreen(Rect r) const { return r.offsetBy(-m_frame.x(), -m_frame.y()); }
    // The pointer in window coordinates: from the system when it can tell, else where the
    // last event left it.
    Point mouseLocationOutsideOfEventStream() const;
    // Screen coordinates: where the last mouse event sent to any window was.
    static Point lastMouseLocation();

    // ---- Appearance ------------------------------------------------------------------
    uint64_t styleMask() const { return m_styleMask; }
    void setStyleMask(uint64_t mask);
    int level() const { return m_level; }
    void setLevel(int level);
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    double alphaValue() const { return m_alpha; }
    void setAlphaValue(double alpha);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque);
    // Fills the content before the views draw.
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color);

    // ---- Ordering and state ----------------------------------------------------------
    void makeKeyAndOrderFront();
    void orderFront();
    // Ordering out the key window makes the frontmost visible window that can become key
    // the key window.
    void orderOut();
    // Asks the delegate, tells it, orders out. The window object lives on with its owner.
    void performClose();
    void close();
    bool isVisible() const { return m_visible; }
    bool isKeyWindow() const { return m_key; }
    bool isMainWindow() const { return m_main; }
    void makeKeyWindow();
    void makeMainWindow();
    // Borderless windows refuse by default; subclasses change that. A pure query.
    virtual bool canBecomeKeyWindow() const { return m_styleMask & kWindowStyleTitled; }
    // Called by makeKeyWindow once canBecomeKeyWindow() has said yes, before the old key
    // window resigns: a window can tell its own activation from a loss of focus elsewhere.
    virtual void windowWillBecomeKey() {}
    virtual bool canBecomeMainWindow() const { return m_styleMask & kWindowStyleTitled; }
    virtual void becomeKeyWindow();
    virtual void resignKeyWindow();
    virtual void becomeMainWindow();
    virtual void resignMainWindow();
    // The key window of the application, or nullptr.
    static Window* keyWindow();
    // The windows ordered in, front to back.
    static std::vector<Window*> orderedWindows();

    // Held weakly, as every delegate: one that goes away is no longer told anything.
    std::shared_ptr<WindowDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<WindowDelegate> delegate) { m_delegate = std::move(delegate); }

    // ---- Events ----------------------------------------------------------------------
    // The responder keys go to; the window itself when nothing else is.
    Responder* firstResponder() const { return m_firstResponder; }
    // nullptr makes the window first responder. False when the current one refuses to
    // resign, the new one does not accept or refuses to become it, or is a view of
    // another window.
    bool makeFirstResponder(Responder* responder);
    // Routes an event: presses to the deepest visible view under the pointer, the drags
    // and the release of a press to the same view, wherever the pointer goes; the scroll
    // wheel to the view under the pointer; keys to the first responder; pointer motion to
    // the tracking areas. Counts clicks. Stamps e.window. While a drag session started
    // from this window runs, its mouse drags, the release and Escape go to the session
    // first (DragSession::routeEvent), and the view that got the press sees none of them.
    void sendEvent(Event e);
    // Moves the first responder along the key-view loop (from the first responder, or
    // the content view when the window is first responder). A Tab (Shift-Tab) key down
    // that reaches the window does this.
    void selectNextKeyView();
    void selectPreviousKeyView();
    // Tab and Shift-Tab walk the key-view loop; Return (or Enter) and Escape that no
    // responder took are offered to the views as key equivalents, so they reach the
    // window's default and cancel buttons.
    void keyDown(const Event& e) override;
    // Whether the focus ring is shown: from a key press on, until the next mouse press
    // (a click gives a control the focus without marking it). Hosts may set it.
    bool isFocusVisible() const { return m_focusVisible; }
    void setFocusVisible(bool on);
    // When true, mouse-moved events also go to the first responder.
    bool acceptsMouseMovedEvents() const { return m_acceptsMouseMoved; }
    void setAcceptsMouseMovedEvents(bool on) { m_acceptsMouseMoved = on; }
    // The pointer left the window (the backend reports it): areas exit, cursor resets.
    void pointerLeftWindow();
    // Recomputes which tracking areas hold the pointer and reports the changes now (the
    // window also does it by itself after views move, appear or disappear).
    void updateTrackingAreasNow();
    // Cursor rects are rebuilt (resetCursorRects on every view) before the pointer is
    // checked against them next; the window does it by itself when views move.
    void invalidateCursorRectsForView(View* view);
    // The view that got the current press, until its release.
    View* mouseDownView() const;
    // The current event, during sendEvent.
    const Event* currentEvent() const { return m_currentEvent; }

    // ---- Drawing ---------------------------------------------------------------------
    // Window coordinates: adds to the region the next draw pass redraws.
    void invalidateRect(Rect rect);
    Rect dirtyRegionBounds() const;
    bool viewsNeedDisplay() const { return !m_dirtyRegion.empty(); }
    // Redraws the dirty region into the window's backing image: views outside it are not
    // drawn. Then shows it through the backend.
    void displayIfNeeded();
    // Redraws everything.
    void display();
    // The whole content drawn afresh into a new image (content size, y up), with the
    // background colour; works with or without a display.
    std::shared_ptr<Image> renderToImage();
    // Device pixels per point of the backing image (the screen's; 1 headless).
    double backingScaleFactor() const;
    // The image the draw passes draw into (content size in points, the screen's pixels);
    // null until the first pass.
    const std::shared_ptr<Image>& backingImage() const { return m_backing; }

    // ---- Field editor and text input ------------------------------------------------
    // The window's one text editor, shared by its text fields (and table cells) in turn:
    // made on first use when create is true, else nullptr until then. Owned by the window.
    FieldEditor* fieldEditor(bool create);
    void setFieldEditor(std::shared_ptr<FieldEditor> editor);
    // The first responder when it takes input-method text now, else nullptr.
    TextInputClient* textInputClient() const;
    // Hands an input method's pre-edit and commit to textInputClient(); false when there is
    // none.
    bool sendTextInput(const TextInputEvent& e);
    // Called by text input clients when their caret or text moved: the backend tells the
    // input method.
    void textInputStateChanged();

    // ---- Backend ---------------------------------------------------------------------
    WindowBackend* backend() const { return m_backend.get(); }
    // Replaces the system side (tests, or hosts embedding the window elsewhere).
    void setBackend(std::unique_ptr<WindowBackend> backend);

    // Called by views (not for hosts).
    void viewWillLeave(View& view);
    void viewWasHidden(View& view);
    void viewGeometryChanged(View& view);
    void noteDirtyView(View& view);
    // Redraws where the focus ring was and where it is now when they differ.
    void focusRingMayHaveChanged();

private:
    friend class View;
    bool takenByDragSession(const Event& e);
    void deliver(Responder& target, const Event& e);
    void computeClickCount(Event& e);
    void scheduleTrackingUpdate();
    void trackPointer(std::optional<Point> pointer, const Event* source);
    void drawPass(class Graphics& g, const std::vector<Rect>& region);
    // The first responder's focus rect and what clips its ring (window coordinates), when
    // a ring is shown.
    struct FocusRingPlace {
        Rect focus;
        Rect clip;
    };
    std::optional<FocusRingPlace> focusRingPlace() const;
    Rect focusRingArea() const;
    void drawFocusRing(class Graphics& g, const std::vector<Rect>& region) const;
    void notify(std::string_view name);

    std::unique_ptr<WindowBackend> m_backend;
    std::shared_ptr<View> m_contentView;
    Rect m_frame;
    uint64_t m_styleMask;
    int m_level = kWindowLevelNormal;
    std::string m_title;
    double m_alpha = 1;
    bool m_opaque = true;
    Color m_backgroundColor = Color(0.93, 0.93, 0.93);
    bool m_visible = false;
    bool m_key = false;
    bool m_main = false;
    std::weak_ptr<WindowDelegate> m_delegate;
    Responder* m_firstResponder = this;
    bool m_acceptsMouseMoved = false;
    std::shared_ptr<FieldEditor> m_fieldEditor;
    // Counts first-responder changes, so a responder that hands the focus on while it
    // becomes first responder (a text field to its editor) keeps the hand-over.
    uint64_t m_responderChanges = 0;
    bool m_focusVisible = false;
    // Where the focus ring is drawn (window coordinates), empty when it is not.
    Rect m_drawnFocusRing;

    // Event state.
    const Event* m_currentEvent = nullptr;
    std::weak_ptr<View> m_mouseDownView;
    bool m_mouseDownGoesToWindow = false;
    int m_pressedButtons = 0;
    // The current press started a drag session: its drags and release are the session's.
    bool m_pressTakenByDrag = false;
    std::optional<Point> m_pointer; // window coordinates; nullopt when outside
    struct LastClick {
        double time = 0;
        double systemTime = -1;
        Point location;
        EventType type = EventType::LeftMouseDown;
        int64_t count = 0;
    } m_lastClick;
    int64_t m_currentClickCount = 0;
    // Tracking areas, cursor rects and the cursor.
    PointerTracker m_tracker{*this};

    // Drawing state.
    std::vector<Rect> m_dirtyRegion; // window coordinates
    std::vector<std::weak_ptr<View>> m_dirtyViews;
    std::shared_ptr<Image> m_backing;
};

using WindowPtr = std::shared_ptr<Window>;

// The system side for a new window: the Qt window when the application runs, else none.
// Defined by the backend.
std::unique_ptr<WindowBackend> makeWindowBackend(Window& window);

} // namespace platform
