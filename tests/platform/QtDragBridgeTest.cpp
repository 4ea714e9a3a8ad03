// Drags from other applications, as Qt delivers them, become drag sessions that reach the
// registered destination views.
#include "platform/DragSession.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/qt/QtDragBridgeForTesting.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace platform;
using platform::qt::SystemDragPhase;

// A destination that accepts any drag reaching it. What a delivery returns in these tests
// therefore depends on whether the pointer is over this view and the dragged types match the
// registered ones.
struct FileTarget : View {
    using View::View;
    std::vector<std::string> dropped;
    int exits = 0;
    uint64_t draggingEntered(DraggingInfo&) override { return kDragOperationCopy; }
    void draggingExited(DraggingInfo&) override { ++exits; }
    bool performDragOperation(DraggingInfo& info) override {
        // Copied during the drop, because a foreign drag's pasteboard is released when its session
        // ends.
        dropped = info.draggingPasteboard()->fileNames();
        return true;
    }
};

TEST(QtDragBridge, FilesFromAnotherApplicationReachTheDestination) {
    platform::testing::ManualClock clock;
    DragSession::enableDragsFromOtherApplications();
    auto window = std::make_shared<Window>(Rect{100, 100, 300, 200});
    auto target = View::create<FileTarget>(Rect{0, 0, 100, 100});
    // Dragged files are offered under this type; a view not registered for it would not be a
    // destination for them.
    target->registerForDraggedTypes({"text/uri-list"});
    window->contentView()->addSubview(target);
    // The deliveries below name no window, just screen points, so the window has to be on screen
    // to be found.
    window->orderFront();

    Point over{150, 150}, beside{350, 250}; // screen: over the target, over the window only
    // The window's origin is (100, 100), so beside is (250, 150) in the window, outside the
    // target's 100 by 100 area. The session starts here, yet the answer is false because no
    // destination is under the pointer.
    EXPECT_FALSE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, beside, {"/tmp/a.png"}));
    // Here over is (50, 50) in the window, inside the target. No files are passed: the session
    // keeps those that came with Enter, and the drop below still yields them.
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Move, over, {}));
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Drop, over, {}));
    EXPECT_EQ(target->dropped, std::vector<std::string>{"/tmp/a.png"});
    EXPECT_EQ(DragSession::current(), nullptr);

    // Leaving the window ends the session.
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, over, {"/tmp/b.png"}));
    qt::deliverSystemDragForTesting(SystemDragPhase::Leave, over, {});
    EXPECT_EQ(target->exits, 1);
    EXPECT_EQ(DragSession::current(), nullptr);
    // The session ended with Leave, so a drop arriving afterwards has nothing to act on and is
    // answered with false.
    EXPECT_FALSE(qt::deliverSystemDragForTesting(SystemDragPhase::Drop, over, {}));
    window->orderOut();
    clock.advance(1);
}

// However another program's drag ends, nothing keeps its data: the pasteboard the bridge
// made for it is released, so a thousand drags leave no thousand pasteboards behind.
TEST(QtDragBridge, EveryEndReleasesTheDragsPasteboard) {
    platform::testing::ManualClock clock;
    DragSession::enableDragsFromOtherApplications();
    auto window = std::make_shared<Window>(Rect{100, 100, 300, 200});
    auto target = View::create<FileTarget>(Rect{0, 0, 100, 100});
    target->registerForDraggedTypes({"text/uri-list"});
    window->contentView()->addSubview(target);
    window->orderFront();
    // The window ends at (400, 300), so outside is beyond it.
    const Point over{150, 150}, outside{900, 900};
    // A way for a drag to end. Whatever finish does, it has to leave no current session behind,
    // since that is checked after each one.
    struct Case {
        const char* end;
        std::function<void()> finish;
    };
    const Case cases[] = {
        {"dropped on the target",
         [&] { qt::deliverSystemDragForTesting(SystemDragPhase::Drop, over, {}); }},
        {"dropped where nothing takes it",
         [&] {
             // Takes the drag off the target first, so that the drop has no destination.
             qt::deliverSystemDragForTesting(SystemDragPhase::Move, outside, {});
             qt::deliverSystemDragForTesting(SystemDragPhase::Drop, outside, {});
         }},
        {"left the window",
         [&] { qt::deliverSystemDragForTesting(SystemDragPhase::Leave, {}, {}); }},
        {"cancelled", [&] { DragSession::current()->cancel(); }},
        {"replaced by the next drag",
         [&] {
             // A second Enter while the first drag still runs replaces its session. The Leave then
             // ends the new one; the name checked below is still that of the first drag.
             qt::deliverSystemDragForTesting(SystemDragPhase::Enter, over, {"/tmp/next.png"});
             qt::deliverSystemDragForTesting(SystemDragPhase::Leave, {}, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        ASSERT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, over, {"/tmp/a.png"}));
        // Taken while the drag runs, because there is no current session to ask once finish() has
        // returned.
        const std::string name = DragSession::current()->draggingPasteboard()->name();
        // Held weakly, so that the test itself does not keep the pasteboard alive and hide a leak.
        const std::weak_ptr<Pasteboard> held = Pasteboard::withName(name);
        c.finish();
        EXPECT_EQ(DragSession::current(), nullptr);
        // The name is free again: asking for it makes a new, empty pasteboard.
        auto again = Pasteboard::withName(name);
        // If the old pasteboard were still registered, withName would return that same object. If
        // it is gone, lock() gives null, which differs from again as well.
        EXPECT_NE(again, held.lock());
        EXPECT_TRUE(again->types().empty());
        // The lookup above registered a new pasteboard under this name; releasing it leaves
        // nothing behind for the next case.
        again->releaseGlobally();
    }
    window->orderOut();
    clock.advance(1);
}

// File names are bytes: what another program's file:// URLs encode arrives byte for byte,
// also a name that is not UTF-8. Other URLs, other machines' files and names with a NUL
// byte are no files. The clipboard's parser reads every list the same way.
TEST(QtDragBridge, FileNamesOfUriLists) {
    // A uri-list and the paths expected from it, in order. An escape is undone once, so 100%25%23x
    // becomes 100%#x, and %E9 becomes the single byte E9. Lines may end in CRLF or a bare LF. An
    // empty host and localhost both mean this machine, while a file URL without a path gives no
    // name.
    struct Case {
        const char* uriList;
        std::vector<std::string> files;
    } cases[] = {
        {"file:///tmp/a.png\r\n", {"/tmp/a.png"}},
        {"file:///tmp/drag%20in/sun%20set.png\r\nfile:///tmp/b.png\r\n",
         {"/tmp/drag in/sun set.png", "/tmp/b.png"}},
        {"file:///tmp/Gr%C3%BC%C3%9Fe%20%E6%97%A5.png\r\n", {"/tmp/Grüße 日.png"}},
        {"file:///tmp/caf%E9.png\r\n", {"/tmp/caf\xE9.png"}},
        {"file:///tmp/100%25%23x.png\r\n", {"/tmp/100%#x.png"}},
        {"# a comment\r\nhttp://example.org/a.png\r\nfile:///tmp/c.png\r\n", {"/tmp/c.png"}},
        {"http://example.org/a.png\r\n", {}},
        {"file://server/share/a.png\r\n", {}},
        {"file://otherhost/etc/passwd\r\nfile://localhost/tmp/x\r\n", {"/tmp/x"}},
        {"file:/tmp/short.png\nfile://localhost\r\n", {"/tmp/short.png"}},
        {"file:///tmp/a%00.png\r\nfile:///tmp/b.png\r\n", {"/tmp/b.png"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.uriList);
        EXPECT_EQ(qt::fileNamesOfUriListForTesting(k.uriList), k.files);
        EXPECT_EQ(platform::Pasteboard::fileNamesFromURIList(k.uriList), k.files);
    }
}

// Our own drag, handed to the system, comes back through Qt's drag events into the same
// session: the destination under the pointer sees it, and a drop there is an ordinary drop.
TEST(QtDragBridge, OurOwnDragComesBackIntoTheSameSession) {
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{100, 100, 300, 200});
    auto target = View::create<FileTarget>(Rect{0, 0, 100, 100});
    // A type that the files passed in through Qt do not have, so a match can come just from the
    // session's own pasteboard.
    target->registerForDraggedTypes({"test.own"});
    // Lies apart from the target, so the drag does not start over its destination.
    auto sourceView = View::create<View>(Rect{150, 150, 50, 50});
    window->contentView()->addSubview(target);
    window->contentView()->addSubview(sourceView);
    window->orderFront();
    struct Source : DraggingSource {
        int ends = 0;
        // Running stands for "not ended yet", so a callback that never came would show in the
        // check at the end.
        DragEndReason reason = DragEndReason::Running;
        void draggedImageEndedAt(Image*, Point, uint64_t) override {
            ++ends;
            // The session is still the current one during this callback, which is why its reason
            // can be read here.
            reason = DragSession::current()->endReason();
        }
    };
    auto source = std::make_shared<Source>();
    auto pasteboard = Pasteboard::withUniqueName();
    pasteboard->setString("test.own", "mine");
    DragSession::Request r;
    r.view = sourceView;
    // Inside sourceView, which spans 150 to 200 in both directions.
    r.event.locationInWindow = {160, 160};
    r.pasteboard = pasteboard;
    r.source = source;
    auto session = DragSession::begin(r);
    ASSERT_TRUE(session);
    // Comes before the first Enter: from here on the drag is followed through Qt's drag events,
    // and these have to find this session instead of starting one.
    session->handOverToSystem();

    Point over{150, 150};
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, over, {"/tmp/x"}));
    EXPECT_EQ(session->destinationView(), target.get());
    // Unlike a drag from another application, leaving does not end this one. The target is told of
    // the exit, the session runs on, and the next Enter brings it back to the same target.
    qt::deliverSystemDragForTesting(SystemDragPhase::Leave, over, {});
    EXPECT_EQ(target->exits, 1);
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, over, {}));
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Drop, over, {}));
    // Ended once, by the drop; the Leave before it did not count as an end.
    EXPECT_EQ(source->ends, 1);
    EXPECT_EQ(source->reason, DragEndReason::Dropped);
    EXPECT_TRUE(target->dropped.empty()) << "the session's own pasteboard, not Qt's data";
    window->orderOut();
    clock.advance(1);
}

// What another program is offered when a drag leaves the application.
TEST(QtDragBridge, FormatsOfferedToOtherPrograms) {
    auto pasteboard = Pasteboard::withUniqueName();
    // The setters add to one another: the names, the text, the private data and the image are all
    // offered together below.
    pasteboard->setFileNames({"/tmp/a b.png"});
    pasteboard->setString("hello");
    // The braces, comma and spaces cannot stand in a MIME type, so the name is offered
    // percent-encoded behind a fixed prefix: { becomes %7B, a comma %2C and a space %20.
    pasteboard->setData("ZWViewList_DragType{{0, 0}, {1, 1}}", {1, 2, 3});
    auto image = Image::create(2, 2);
    image->setPixel(0, 0, Color{1, 0, 0, 1});
    pasteboard->setImage(*image);
    auto formats = qt::systemDragFormatsForTesting(*pasteboard);
    // Gives the bytes offered under a format, or nullopt if it is not offered, so that a missing
    // format is told apart from an empty one.
    auto bytesOf = [&](const std::string& format) -> std::optional<std::string> {
        for (const auto& [f, bytes] : formats)
            if (f == format) return std::string(bytes.begin(), bytes.end());
        return std::nullopt;
    };
    // The space is escaped as %20 and the line ends in CRLF, the form that the uri-list parser
    // reads back.
    EXPECT_EQ(bytesOf("text/uri-list"), "file:///tmp/a%20b.png\r\n");
    EXPECT_EQ(bytesOf("text/plain"), "hello");
    EXPECT_EQ(
        bytesOf(
            "application/x-zw-type.ZWViewList_DragType%7B%7B0%2C%200%7D%2C%20%7B1%2C%201%7D%7D"),
        std::string("\x01\x02\x03"));
    auto png = bytesOf("image/png");
    ASSERT_TRUE(png);
    // Compared after decoding, since the same picture can be encoded as PNG in different bytes.
    auto back = Image::fromData(std::vector<uint8_t>(png->begin(), png->end()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelAt(0, 0), image->pixelAt(0, 0));
}

} // namespace
