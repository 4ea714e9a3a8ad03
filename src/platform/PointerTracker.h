// A window's pointer tracking: its views' tracking areas and cursor rects placed in window
// coordinates, the entered, moved and exited reports as the pointer moves or views change
// under it, the cursor shown, and the update the run loop makes after such changes.
#pragma once

#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/TrackingArea.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Timer;
class View;
class Window;

class PointerTracker {
public:
    // Tracks window's views; the window owns the tracker.
    explicit PointerTracker(Window& window);
    ~PointerTracker();
    PointerTracker(const PointerTracker&) = delete;
    PointerTracker& operator=(const PointerTracker&) = delete;

    // Something that places areas changed (geometry, hierarchy, key state, first
    // responder): they are placed anew at the next check, which the run loop makes on its
    // next pass (Window::updateTrackingAreasNow) unless an event makes it sooner.
    void scheduleUpdate();
    // As scheduleUpdate, and every view's cursor rects are rebuilt (resetCursorRects).
    void cursorRectsChanged();
    // A view about to be redrawn answers differently about itself (it turned over): areas
    // and cursor rects are placed anew at the next check (none scheduled).
    void viewsMayHaveChanged();
    // view and its subviews leave the window: their areas forget the pointer and report
    // afresh when they come back.
    void viewWillLeave(View& view);
    // Whether areas must be placed anew before the pointer is compared with them.
    bool needsUpdate() const { return m_trackingDirty; }

    // Compares pointer (window coordinates; nullopt when outside the window) with the
    // areas and reports the changes to their owners, exits first; source is the event that
    // moved the pointer (its moved event goes to areas that ask for moves), or null. While
    // buttonsPressed, only areas enabled during drags report. Then shows the cursor of the
    // cursor rect under the pointer.
    void track(std::optional<Point> pointer, const Event* source, bool buttonsPressed);

private:
    struct Change {
        std::shared_ptr<View> owner;
        std::shared_ptr<TrackingArea> area;
        bool entered;
    };
    std::vector<TrackingAreaPtr> takeOverRemovedAreas(View& v);
    void rebuild(std::vector<Change>& exits);
    void updateCursor(std::optional<Point> pointer);

    Window& m_window;
    bool m_trackingDirty = true;
    // Placed in window coordinates (clipped to their views' visible parts) and rebuilt
    // after changes, so pointer motion only compares.
    struct TrackedArea {
        std::weak_ptr<View> owner;
        std::shared_ptr<TrackingArea> area;
        Rect rect;
        bool active;
        // The view the area was added to; compared, never followed (it may be gone).
        const View* holder;
    };
    std::vector<TrackedArea> m_trackedAreas;
    // Where the placed areas are: indexes into m_trackedAreas per square of kCell points
    // of the window (row-major, m_columns × m_rows from m_gridOrigin), and the areas too
    // large for it. A pointer move then looks only at the areas of its square and at those
    // the pointer was inside, not at every area of the window.
    static constexpr double kCell = 64;
    std::vector<std::vector<uint32_t>> m_grid;
    std::vector<uint32_t> m_everywhere;
    Point m_gridOrigin;
    int m_columns = 0, m_rows = 0;
    // The areas the pointer was inside (or that take moves there) after the last check.
    std::vector<uint32_t> m_insideAreas;
    bool m_lastButtonsPressed = false;
    void placeInGrid();
    // The areas whose state the pointer may change; all of them after a rebuild.
    void candidates(std::optional<Point> pointer, bool all, std::vector<uint32_t>& out) const;
    struct PlacedCursorRect {
        Rect rect;
        Cursor cursor;
    };
    std::vector<PlacedCursorRect> m_placedCursorRects;
    bool m_cursorCacheValid = false;
    bool m_cursorRectsDirty = true;
    // The pending update on the run loop; invalidated when the tracker goes.
    std::shared_ptr<Timer> m_timer;
    std::optional<Cursor> m_shownCursor;
};

} // namespace platform
