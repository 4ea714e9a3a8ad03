// The skinned controls together in one window, by keyboard only: Tab reaches each control
// that takes the focus in reading order, and the keys do to each what the mouse would.
#include "Component/Standard/ZWButton.h"
#include "Component/Standard/ZWProgressBar.h"
#include "Component/ZWViewList/ZWViewList.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace pt = platform::testing;
namespace kc = platform::keycode;

namespace {

// Builds a window of buttons, bars and a view list, then drives it with key events alone. The
// controls' actions append to one shared log, so a single comparison at the end checks both what
// fired and in which order. SetUp() finishes the configuration and makes the window key before the
// test sends its first Tab. tab() returns the new first responder, which lets each step check
// where the focus went.
struct KeyboardControls : ::testing::Test {
    pt::ManualClock clock;
    // Has to be declared before the controls: members are initialised in order, and button() and
    // bar() already add to this window's content view.
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 500, 300});
    std::vector<std::string> log;
    // Top row: a push button, a check box, a disabled button, a slider and a plain
    // progress bar; below them a view list in its scroll view; OK at the bottom right.
    std::shared_ptr<ZWButton> push = button({10, 250, 80, 30}, "push");
    std::shared_ptr<ZWButton> check = button({100, 255, 20, 20}, "check");
    std::shared_ptr<ZWButton> disabled = button({130, 250, 80, 30}, "disabled");
    std::shared_ptr<ZWProgressBar> slider = bar({220, 255, 120, 20}, true);
    std::shared_ptr<ZWProgressBar> progress = bar({350, 255, 120, 20}, false);
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{10, 60, 480, 170});
    std::shared_ptr<ZWViewList> list = View::create<ZWViewList>(Rect{0, 0, 480, 170});
    std::shared_ptr<ZWButton> ok = button({400, 10, 80, 30}, "ok");

    std::shared_ptr<ZWButton> button(Rect frame, std::string name) {
        auto b = std::make_shared<ZWButton>(frame);
        // The name is captured by value because the action runs long after this call has returned.
        b->setAction([this, name](Control&) { log.push_back(name); });
        window->contentView()->addSubview(b);
        return b;
    }
    std::shared_ptr<ZWProgressBar> bar(Rect frame, bool slides) {
        auto b = std::make_shared<ZWProgressBar>(frame);
        b->setBAllowMouseChangeFlag(slides);
        b->setChangeAction([this](ZWProgressBar& p) {
            // The position is cut to a whole number, so the log compares as plain text.
            log.push_back("value " + std::to_string(int(p.currentPos())));
        });
        window->contentView()->addSubview(b);
        return b;
    }
    void SetUp() override {
        check->setIsCheckBox(true);
        disabled->setIsEnable(false);
        ok->setKeyEquivalent(std::string(kKeyEquivalentReturn));
        // The scroll view joins after every button and bar, OK included, yet the test expects the
        // list before OK: the Tab order has to come from position, not from the order of adding.
        window->contentView()->addSubview(scroll);
        list->setImageScrollView(scroll);
        list->setIsAnimate(false);
        for (int i = 0; i < 4; ++i)
            list->addView(ZWValue<std::string>::make("item"), i);
        window->makeKeyAndOrderFront();
    }
    void TearDown() override {
        // The window reference goes first, and the clock then advances while it still exists, so
        // pending delayed calls can run inside the test.
        window.reset();
        clock.advance(1);
    }
    Responder* tab() {
        pt::typeKey(*window, kc::kTab, "\t");
        return window->firstResponder();
    }
    void key(uint16_t code) { pt::typeKey(*window, code, code == kc::kSpace ? " " : ""); }
};

TEST_F(KeyboardControls, EveryControlWorksFromTheKeyboardAlone) {
    EXPECT_EQ(tab(), push.get());
    key(kc::kSpace);
    EXPECT_EQ(tab(), check.get()) << "the disabled button and the plain bar are passed over";
    key(kc::kSpace);
    EXPECT_TRUE(check->checked());
    EXPECT_EQ(tab(), slider.get());
    // Right Arrow logs "value 1" and End logs "value 100"; each key reports its change once.
    key(kc::kRightArrow);
    key(kc::kEnd);
    EXPECT_EQ(tab(), list.get());
    key(kc::kRightArrow);
    key(kc::kRightArrow);
    ASSERT_TRUE(list->currSelNode());
    EXPECT_EQ(list->currSelNode(), list->subDataArrs()[1]);
    // The focus is on the list, so this Return reaches OK through its key equivalent and logs "ok"
    // before Tab ever gets there.
    key(kc::kReturn);
    EXPECT_EQ(tab(), ok.get());
    EXPECT_EQ(tab(), push.get()) << "round the loop";
    EXPECT_EQ(log, (std::vector<std::string>{"push", "check", "value 1", "value 100", "ok"}));
}

} // namespace
