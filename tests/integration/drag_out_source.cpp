// A view list of three coloured items in a window, and a view that drags files, text and an
// image, for the X11 drag-out test: prints where they are on screen (X's coordinates, y
// down), what the list reports (moves, removals) and how each drag ended. Usage: zw_drag_out_source
// [--exit-after SECONDS] [--accept-files EXT,EXT...]
// With --accept-files the list takes dropped files of those extensions (the X11 drag-in test)
// and also prints each file drop ("files at INDEX count N", then "file PATH" per path) and
// each change of the drop marker it draws ("marker INDEX", "marker none"). Each point of a
// drag over the list is printed too ("over X Y").
#include "Component/ZWViewList/ZWViewList.h"
#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One list row's data. The list deals only in ZWObjectPtr, so drawing and naming code has to cast
// back to this type to reach the name and colour.
struct Swatch : ZWObject {
    Swatch(std::string n, platform::Color c) : name(std::move(n)), color(c) {}
    std::string name;
    platform::Color color;
};

class SwatchItem : public ZWViewListItemV {
public:
    using ZWViewListItemV::ZWViewListItemV;
    // The cast yields null for missing data or data of another type, and then nothing is painted.
    // Otherwise the whole bounds take the swatch's colour, whatever the dirty rectangle is.
    void drawRect(platform::Rect) override {
        if (auto* swatch = dynamic_cast<Swatch*>(getdata().get())) {
            platform::setColor(swatch->color);
            platform::rectFill(bounds());
        }
    }
};

// The switch has no default, so a value outside the four listed falls through to "?".
const char* reasonName(platform::DragEndReason r) {
    switch (r) {
    case platform::DragEndReason::Running:
        return "running";
    case platform::DragEndReason::Dropped:
        return "dropped";
    case platform::DragEndReason::Refused:
        return "refused";
    case platform::DragEndReason::Cancelled:
        return "cancelled";
    }
    return "?";
}

// Gives "?" for null data or data that is not a Swatch, so the report lines can be printed without
// checking first.
std::string nameOf(const ZWObjectPtr& data) {
    auto* swatch = dynamic_cast<Swatch*>(data.get());
    return swatch ? swatch->name : "?";
}

// Makes the list's item views, supplies the bytes for a drag and turns the list's callbacks into
// output lines.
struct Reporter : ZWViewListDelegate {
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr&, platform::Rect r) override {
        return platform::View::create<SwatchItem>(r);
    }
    std::optional<std::vector<uint8_t>> GetDragData(const ZWObjectPtr& data, ZWViewList&) override {
        // The bytes are the text alone with no terminating zero: the red swatch gives
        // "swatch:red", 10 bytes.
        std::string payload = "swatch:" + nameOf(data);
        return std::vector<uint8_t>(payload.begin(), payload.end());
    }
    void OnSelectedView(ZWViewListItemV*, const ZWObjectPtr& data) override {
        std::printf("selected %s\n", nameOf(data).c_str());
        // Output to a pipe is normally held back in a full buffer, so each report is flushed for a
        // reader that waits on it while the program runs.
        std::fflush(stdout);
    }
    void OnMoveView(const ZWObjectPtr& data, int index) override {
        std::printf("moved %s to %d\n", nameOf(data).c_str(), index);
        std::fflush(stdout);
    }
    void OnDelView(const ZWObjectPtr& data) override {
        std::printf("removed %s\n", nameOf(data).c_str());
        std::fflush(stdout);
    }
    void andViewsByPb(const std::vector<std::string>& paths, int index) override {
        // The count comes first, so a reader knows how many "file" lines belong to this drop.
        std::printf("files at %d count %zu\n", index, paths.size());
        for (const auto& path : paths)
            std::printf("file %s\n", path.c_str());
        std::fflush(stdout);
    }
};

// The list, as a drag source, also says how each drag ended.
class ReportingList : public ZWViewList {
public:
    using ZWViewList::ZWViewList;
    // Prints the outcome before passing the call on, so this line precedes anything the base class
    // reports while finishing the drag. Without a current session the reason is "?", system is 0
    // and the point falls back to the one passed in.
    void draggedImageEndedAt(platform::Image* image, platform::Point screenPoint,
                             uint64_t operation) override {
        auto* session = platform::DragSession::current();
        platform::Point at = session ? session->pointerLocation() : screenPoint;
        // Platform coordinates grow upwards and X's grow downwards, so y is printed as the
        // screen's top minus y: with a top of 1080, y 920 comes out as 160.
        double screenTop = platform::Screen::mainScreen().frame().maxY();
        std::printf("drag ended %s operation %llu system %d at %d %d\n",
                    session ? reasonName(session->endReason()) : "?",
                    static_cast<unsigned long long>(operation),
                    session && session->isHandedToSystem() ? 1 : 0, platform::roundToInt(at.x),
                    platform::roundToInt(screenTop - at.y));
        std::fflush(stdout);
        ZWViewList::draggedImageEndedAt(image, screenPoint, operation);
    }
    void mouseDown(const platform::Event& e) override {
        std::printf("press\n");
        std::fflush(stdout);
        ZWViewList::mouseDown(e);
    }
    // Reports a move that arrives while the drag is in the system's hands. m_saidBack keeps later
    // moves quiet until watchSystemDrag clears it for another handover.
    void draggedImageMovedTo(platform::Image* image, platform::Point screenPoint) override {
        auto* session = platform::DragSession::current();
        if (session && session->isHandedToSystem() && !m_saidBack) {
            m_saidBack = true;
            std::printf("back over a window\n");
            std::fflush(stdout);
        }
        ZWViewList::draggedImageMovedTo(image, screenPoint);
    }
    // Says where the pointer is at each step of a drag over the list: "over X Y". Another program's
    // drag sends the next position only after it has the list's answer to the last one.
    uint64_t draggingEntered(platform::DraggingInfo& info) override {
        // The base class works out its answer first. The position is printed afterwards and the
        // answer returned unchanged, so the reporting does not affect the drag.
        uint64_t op = ZWViewList::draggingEntered(info);
        sayOver();
        return op;
    }
    uint64_t draggingUpdated(platform::DraggingInfo& info) override {
        uint64_t op = ZWViewList::draggingUpdated(info);
        sayOver();
        return op;
    }
    // Says what the marker shows whenever that changes (with --accept-files).
    bool reportMarker = false;
    // Reporting from the paint routine ties the output to repaints: a marker index that changes
    // and changes back between two paints is not printed.
    void drawRect(platform::Rect dirty) override {
        ZWViewList::drawRect(dirty);
        if (!reportMarker) return;
        // Folds "not dragging" and "no index" into -1. A drag at index 2 prints "marker 2",
        // further paints at 2 print nothing, and the first paint after the drag ends prints
        // "marker none".
        int shown = isDraging() && dragIndex() >= 0 ? dragIndex() : -1;
        if (shown == m_markerShown) return;
        m_markerShown = shown;
        if (shown < 0)
            std::printf("marker none\n");
        else
            std::printf("marker %d\n", shown);
        std::fflush(stdout);
    }
    // Says once per drag when the system has taken it over.
    void watchSystemDrag() {
        // Called repeatedly from the timer in main, so it has to recognise a drag it has already
        // announced. It does so by sequence number, which also lets the next drag be announced
        // without a reset when the last one ends.
        auto* session = platform::DragSession::current();
        int64_t number = session ? session->draggingSequenceNumber() : 0;
        if (session && session->isHandedToSystem() && number != m_saidSystem) {
            m_saidSystem = number;
            // A newly announced handover allows one more "back over a window" line.
            m_saidBack = false;
            std::printf("system drag\n");
            std::fflush(stdout);
        }
    }

private:
    // Takes the pointer from the session rather than from the dragging info, and prints nothing
    // when there is no session.
    void sayOver() {
        auto* session = platform::DragSession::current();
        if (!session) return;
        platform::Point at = session->pointerLocation();
        double screenTop = platform::Screen::mainScreen().frame().maxY();
        std::printf("over %d %d\n", platform::roundToInt(at.x),
                    platform::roundToInt(screenTop - at.y));
        std::fflush(stdout);
    }

    // Sequence number of the last drag announced as "system drag"; 0 until there has been one.
    int64_t m_saidSystem = 0;
    bool m_saidBack = false;
    // Last marker index printed. Starting at -1 means that painting before any drag does not print
    // "marker none".
    int m_markerShown = -1;
};

// Starts drags of a pasteboard with file names, text and an image: what other programs get
// of the common types.
class Carrier : public platform::View, public platform::DraggingSource {
public:
    using View::View;
    void drawRect(platform::Rect) override {
        platform::setColor(platform::Color{0.95, 0.6, 0.1});
        platform::rectFill(bounds());
    }
    void mouseDragged(const platform::Event& e) override {
        // Drag events keep coming while the button is held, so a running session must block a
        // second start. There is no distance threshold: the first drag event begins the session.
        if (platform::DragSession::current()) return;
        auto image = platform::Image::createWithSize({40, 30});
        // Drawing goes to the image only between lockFocus and unlockFocus, so the two calls must
        // stay paired around it.
        image->lockFocus();
        platform::setColor(platform::Color{0.95, 0.6, 0.1});
        platform::rectFill({0, 0, 40, 30});
        image->unlockFocus();
        // A single pasteboard carries all three kinds, leaving the receiver to choose. The file
        // name contains spaces, so it also exercises how names are encoded for other programs.
        auto pasteboard = platform::Pasteboard::withUniqueName();
        pasteboard->setFileNames({"/tmp/zw drag out.txt"});
        pasteboard->setString("carried text");
        pasteboard->setImage(*image);
        platform::DragSession::Request r;
        r.image = image;
        r.view = std::static_pointer_cast<View>(shared_from_this());
        // Converts the pointer from window to view coordinates, then steps back half of the 40 by
        // 30 image so that it is centred on the pointer: a pointer at (50, 40) puts the image's
        // origin at (30, 25).
        r.imageLocation =
            convertPointFromView(e.locationInWindow, nullptr) - platform::Point{20, 15};
        r.event = e;
        r.pasteboard = pasteboard;
        // DraggingSource is a separate base class from View, so reaching it from the shared
        // pointer takes a dynamic cast. shared_from_this also requires the carrier to be owned by
        // a shared_ptr.
        r.source = std::dynamic_pointer_cast<DraggingSource>(shared_from_this());
        platform::DragSession::begin(r);
    }
    void draggedImageEndedAt(platform::Image*, platform::Point, uint64_t operation) override {
        auto* session = platform::DragSession::current();
        std::printf("carrier ended %s operation %llu\n",
                    session ? reasonName(session->endReason()) : "?",
                    static_cast<unsigned long long>(operation));
        std::fflush(stdout);
    }
};

// Prints "key" each time the window becomes key, not just the first time.
struct SayKey : platform::WindowDelegate {
    void windowDidBecomeKey(platform::Window&) override {
        std::printf("key\n");
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> fileTypes;
    // Handles the one flag this program adds; returning false says that the flag is not its own.
    const auto acceptFiles = [&](const std::string& flag, const std::string& list) {
        if (flag != "--accept-files") return false;
        // Splits at commas and skips empty parts. For "png,,jpg" start goes 0, 4, 5 and then 9,
        // which is past the size of 8, leaving "png" and "jpg". With no comma left, min turns npos
        // into the list's size, so the last part is taken too.
        for (size_t start = 0; start <= list.size();) {
            size_t comma = std::min(list.find(',', start), list.size());
            if (comma > start) fileTypes.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
        return true;
    };
    // A returned status means the program should end now with that exit code.
    if (auto status = zwtest::startX11Program(
            argc, argv, "[--exit-after SECONDS] [--accept-files EXT,...]", acceptFiles))
        return *status;
    const double screenTop = platform::Screen::mainScreen().frame().maxY();
    // 40 points from the screen's left, 60 from its top.
    auto window =
        std::make_shared<platform::Window>(platform::Rect{40, screenTop - 60 - 200, 520, 200});
    window->setTitle("zw drag-out source");
    auto scroll = platform::View::create<platform::ScrollView>(platform::Rect{10, 10, 400, 180});
    scroll->setBorderType(platform::BorderType::NoBorder);
    window->contentView()->addSubview(scroll);
    auto list = platform::View::create<ReportingList>(platform::Rect{0, 0, 400, 180});
    list->setImageScrollView(scroll);
    list->setRow(1, 3);
    auto delegate = std::make_shared<Reporter>();
    list->setViewListDelegate(delegate);
    list->setIsAnimate(false);
    // With no extensions given, or only commas, the list is left without file drops and marker
    // reports.
    if (!fileTypes.empty()) {
        list->setSuperFileTypes(fileTypes);
        list->setIsCanDragFile(true);
        list->reportMarker = true;
    }
    const std::pair<const char*, platform::Color> swatches[] = {
        {"red", {0.9, 0.1, 0.1}}, {"green", {0.1, 0.7, 0.2}}, {"blue", {0.1, 0.2, 0.9}}};
    for (const auto& [name, color] : swatches)
        list->addView(std::make_shared<Swatch>(name, color), -1);
    auto sayKey = std::make_shared<SayKey>();
    // Set before the window is shown, so that its first becoming key is reported as well.
    window->setDelegate(sayKey);
    window->makeKeyAndOrderFront();

    // Printed after the window is ordered front, from the frames the item views have by then. Each
    // centre goes from list to window to screen coordinates before y is flipped.
    for (const auto& node : list->subDataArrs()) {
        auto view = node->nodeView();
        platform::Rect f = view->frame();
        platform::Point centre =
            window->convertPointToScreen(list->convertPointToView({f.midX(), f.midY()}, nullptr));
        std::printf("item %s %d %d\n", nameOf(node->nodeData()).c_str(),
                    platform::roundToInt(centre.x), platform::roundToInt(screenTop - centre.y));
    }
    auto carrier = platform::View::create<Carrier>(platform::Rect{430, 60, 80, 80});
    window->contentView()->addSubview(carrier);
    // The carrier's middle in window coordinates: 430 + 80 / 2 = 470 and 60 + 80 / 2 = 100. Moving
    // or resizing the carrier means changing this point too.
    platform::Point carried = window->convertPointToScreen({470, 100});
    std::printf("carrier %d %d\n", platform::roundToInt(carried.x),
                platform::roundToInt(screenTop - carried.y));
    platform::Rect frame = window->frame();
    // The top edge in X's terms comes from maxY, not y. On a screen 1080 high the requested frame
    // spans y 820 to 1020, giving a top of 60.
    std::printf("window %d %d %d %d\n", platform::roundToInt(frame.x()),
                platform::roundToInt(screenTop - frame.maxY()), platform::roundToInt(frame.width()),
                platform::roundToInt(frame.height()));
    std::fflush(stdout);
    // Looks for a handover every 0.02 seconds, so a drag handed over and finished between two
    // ticks goes unannounced. The callback holds its own reference to the list.
    auto watch = platform::RunLoop::main().scheduleTimer(
        0.02, true, [list](platform::Timer&) { list->watchSystemDrag(); });
    return platform::Application::exec();
}
