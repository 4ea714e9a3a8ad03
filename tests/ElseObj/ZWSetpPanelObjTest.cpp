// Step panel: steps driven by real clicks on their tab buttons with a recording delegate,
// vetoes, the step numbering with missing buttons or boxes, and the first step's reset.
#include "ElseObj/ZWSetpPanelObj.h"
#include "../support/RenderHelpers.h"
#include "Component/Standard/ZWButton.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace t = platform::testing;

namespace {

struct RecordingDelegate : ZWSetpPanelObjDelegate {
    std::vector<std::pair<int, int>> asked, told;
    std::vector<int> refuse; // new step numbers answered with false
    std::optional<bool> shouldSelectIndex(int n, int o, ZWSetpPanelObj&) override {
        asked.emplace_back(n, o);
        for (int r : refuse)
            if (r == n) return false;
        return true;
    }
    void onSelectIndex(int n, int o, ZWSetpPanelObj&) override { told.emplace_back(n, o); }
};

// A window with a row of three 40×20 tab buttons at y 70 and a box per step.
struct StepPanel : ::testing::Test {
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 200, 100}, 0);
    std::shared_ptr<ZWSetpPanelObj> panel = ZWSetpPanelObj::create();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::shared_ptr<ZWButton>> buttons;
    std::vector<platform::ViewPtr> boxes;

    void SetUp() override {
        panel->setSetpDelegate(delegate);
        for (int i = 0; i < 3; ++i) {
            auto b = std::make_shared<ZWButton>(Rect{10.0 + 50 * i, 70, 40, 20});
            b->setNormalImage(zwtest::solidImage(40, 20, Color{1, 0, 0}));
            b->setHightImage(zwtest::solidImage(40, 20, Color{0, 0, 1}));
            auto box = platform::View::create(Rect{10, 10, 180, 50});
            window->contentView()->addSubview(b);
            window->contentView()->addSubview(box);
            buttons.push_back(b);
            boxes.push_back(box);
        }
    }
    void TearDown() override {
        buttons.clear();
        window.reset();
        clock.advance(0);
    }
    void addAll() {
        for (size_t i = 0; i < 3; ++i)
            panel->addItem(buttons[i], boxes[i]);
    }
    void clickStep(int k) { t::click(*window, {30.0 + 50 * (k - 1), 80}); }
    // Which steps show their box, and which buttons look checked.
    std::string shown() const {
        std::string s;
        for (size_t i = 0; i < boxes.size(); ++i)
            s += boxes[i]->isHidden() ? '-' : char('1' + i);
        s += '/';
        for (size_t i = 0; i < buttons.size(); ++i)
            s += buttons[i]->checked() ? char('1' + i) : '-';
        return s;
    }
};

TEST_F(StepPanel, ThreeStepsDrivenByClicks) {
    addAll();
    EXPECT_EQ(panel->Count(), 3);
    EXPECT_EQ(shown(), "---/---");
    EXPECT_EQ(buttons[2]->tag(), 3);
    EXPECT_TRUE(buttons[2]->isCanChecked());

    panel->firstSetp();
    EXPECT_EQ(panel->currentSetp(), 1);
    EXPECT_EQ(shown(), "1--/1--");

    clickStep(3);
    EXPECT_EQ(panel->currentSetp(), 3);
    EXPECT_EQ(shown(), "--3/--3");
    EXPECT_EQ(delegate->told, (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}}));
    // The checked button shows its highlight image on screen.
    EXPECT_EQ(zwtest::renderedColour(*window, {130, 80}), (Color{0, 0, 1}));
    EXPECT_EQ(zwtest::renderedColour(*window, {30, 80}), (Color{1, 0, 0}));

    size_t asked = delegate->asked.size();
    clickStep(3); // the step already shown: nothing, not even a question
    EXPECT_EQ(delegate->asked.size(), asked);
    EXPECT_EQ(shown(), "--3/--3");

    panel->nextSetp(); // on the last step
    EXPECT_EQ(panel->currentSetp(), 3);

    panel->resetSetp();
    EXPECT_EQ(panel->currentSetp(), 0);
    EXPECT_EQ(shown(), "---/---");
    EXPECT_EQ(delegate->asked.back(), (std::pair<int, int>{0, 3}));
    EXPECT_EQ(delegate->told.size(), 2u); // no report of a change to 0

    panel->nextSetp();
    EXPECT_EQ(shown(), "1--/1--");
}

TEST_F(StepPanel, VetoesKeepTheCurrentStep) {
    addAll();
    panel->firstSetp();
    delegate->refuse = {2, 0};
    clickStep(2);
    EXPECT_EQ(panel->currentSetp(), 1);
    EXPECT_EQ(shown(), "1--/1--");
    panel->resetSetp();
    EXPECT_EQ(panel->currentSetp(), 1);
    EXPECT_EQ(shown(), "1--/1--");
    EXPECT_EQ(delegate->told.size(), 1u);
}

TEST_F(StepPanel, NumbersOutsideTheStepsAreIgnored) {
    addAll();
    panel->firstSetp();
    for (int k : {-1, 4, 1000}) {
        panel->selectindex(k);
        panel->ChangeSelecte(k);
        EXPECT_EQ(panel->currentSetp(), 1) << k;
    }
    EXPECT_EQ(shown(), "1--/1--");
}

TEST_F(StepPanel, FirstStepFromStepThreeLeavesOnlyButtonOneChecked) {
    addAll();
    panel->firstSetp();
    clickStep(3);
    panel->firstSetp();
    EXPECT_EQ(panel->currentSetp(), 1);
    EXPECT_EQ(shown(), "1--/1--");
    EXPECT_EQ(zwtest::renderedColour(*window, {130, 80}), (Color{1, 0, 0}));

    // A refused first step leaves nothing shown, as currentSetp (0) says.
    clickStep(2);
    delegate->refuse = {1};
    panel->firstSetp();
    EXPECT_EQ(panel->currentSetp(), 0);
    EXPECT_EQ(shown(), "---/---");
}

TEST_F(StepPanel, StepsWithoutButtonOrBoxKeepTheirNumber) {
    panel->addItem(buttons[0], boxes[0]);
    panel->addItem(boxes[1]);            // step 2: a box alone
    panel->addItem(buttons[2], nullptr); // step 3: a button alone
    boxes[2]->setHidden(true);           // not in the panel
    ASSERT_EQ(panel->tabBtnArr().size(), 3u);
    ASSERT_EQ(panel->setpBoxArr().size(), 3u);
    EXPECT_EQ(panel->tabBtnArr()[1], nullptr);
    EXPECT_EQ(panel->setpBoxArr()[2], nullptr);

    panel->firstSetp();
    clickStep(3);
    EXPECT_EQ(panel->currentSetp(), 3);
    EXPECT_EQ(shown(), "---/--3");
    panel->selectindex(2);
    EXPECT_EQ(shown(), "-2-/---");
    panel->nextSetp();
    EXPECT_EQ(shown(), "---/--3");
}

TEST_F(StepPanel, EnablingButtonsByStep) {
    panel->addItem(buttons[0], boxes[0]);
    panel->addItem(boxes[1]);
    panel->addItem(buttons[2], boxes[2]);
    auto enabled = [&] {
        std::string s;
        for (auto& b : buttons)
            s += b->isEnable() ? 'y' : 'n';
        return s;
    };
    struct Case {
        int k;
        bool enable;
        const char* expected; // buttons 1, 2 (not in the panel) and 3
    } cases[] = {
        {0, false, "nyn"}, {3, true, "nyy"},  {2, false, "nyy"}, // step 2 has no button
        {4, true, "nyy"},  {-1, true, "nyy"}, {1, true, "yyy"},
    };
    for (const Case& c : cases) {
        panel->setBtnEnableByIndex(c.k, c.enable);
        EXPECT_EQ(enabled(), c.expected) << c.k;
    }
    // A disabled button's click selects nothing.
    panel->setBtnEnableByIndex(3, false);
    clickStep(3);
    EXPECT_EQ(panel->currentSetp(), 0);
}

TEST_F(StepPanel, ButtonsHoldThePanelWeakly) {
    addAll();
    std::weak_ptr<ZWSetpPanelObj> weak = panel;
    panel.reset();
    EXPECT_TRUE(weak.expired());
    clickStep(2); // the button outlives the panel and its click goes nowhere
    EXPECT_FALSE(buttons[1]->checked());
}

} // namespace
