// Drags from other applications, as Qt delivers them, become drag sessions that reach the
// registered destination views.
#include "platform/DragSession.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/qt/QtDragBridgeForTesting.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using platform::qt::SystemDragPhase;

struct FileTarget : View {
    using View::View;
    std::vector<std::string> dropped;
    int exits = 0;
    uint64_t draggingEntered(DraggingInfo&) override { return kDragOperationCopy; }
    void draggingExited(DraggingInfo&) override { ++exits; }
    bool performDragOperation(DraggingInfo& info) override {
        dropped = info.draggingPasteboard()->fileNames();
        return true;
    }
};

TEST(QtDragBridge, FilesFromAnotherApplicationReachTheDestination) {
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{100, 100, 300, 200});
    auto target = View::create<FileTarget>(Rect{0, 0, 100, 100});
    target->registerForDraggedTypes({"text/uri-list"});
    window->contentView()->addSubview(target);
    window->orderFront();

    Point over{150, 150}, beside{350, 250}; // screen: over the target, over the window only
    EXPECT_FALSE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, beside, {"/tmp/a.png"}));
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Move, over, {}));
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Drop, over, {}));
    EXPECT_EQ(target->dropped, std::vector<std::string>{"/tmp/a.png"});
    EXPECT_EQ(DragSession::current(), nullptr);

    // Leaving the window ends the session.
    EXPECT_TRUE(qt::deliverSystemDragForTesting(SystemDragPhase::Enter, over, {"/tmp/b.png"}));
    qt::deliverSystemDragForTesting(SystemDragPhase::Leave, over, {});
    EXPECT_EQ(target->exits, 1);
    EXPECT_EQ(DragSession::current(), nullptr);
    EXPECT_FALSE(qt::deliverSystemDragForTesting(SystemDragPhase::Drop, over, {}));
    window->orderOut();
    clock.advance(1);
}

} // namespace
