// Lap menu: the stack arithmetic, the header's control layout by width, what header and
// section draw, clicks and keys on the header's parts, the check-box veto, animated folds on
// the manual clock, and the stack as a scroll view's document.
#include "Component/ZWLapMenu/ZWLapMenuController.h"
#include "platform/Button.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::View;
namespace t = platform::testing;

namespace {

using Section = std::shared_ptr<ZWLapMenuView>;

// A section named name with a 300 × 100 body.
Section makeSection(const std::string& name, platform::ViewPtr body = nullptr) {
    // The height of 0 does not matter, because a section works out its own height from its header
    // and, while expanded, its body. Only the width counts here.
    auto s = ZWLapMenuView::create(Rect{0, 0, 300, 0});
    s->setName(name);
    // Setting the body leaves the new section folded, although create starts it expanded. A test
    // that needs it open has to say so, through setExpanded or the flag of addInspectorView.
    s->setBody(body ? body : View::create(Rect{0, 0, 300, 100}));
    return s;
}

// "A 0+125 B 125+125 = 250": each section's name, y and height in stack order, then the
// stack's height.
std::string layout(const ZWLapMenuController& stack) {
    // Default stream formatting prints whole doubles without a decimal point, so the expected
    // strings can say 125 and not 125.0.
    std::ostringstream out;
    for (const auto& s : stack.inspectorViews())
        out << s->name() << ' ' << s->frame().y() << '+' << s->frame().height() << ' ';
    out << "= " << stack.frame().height();
    return out.str();
}

// A folded section is 25 high, its header alone, and an expanded one is 25 + 100 = 125. The
// section after a folded one starts one point early, at 24, so their edges overlap; after an
// expanded one there is no overlap. The stack's height is still the plain sum of the section
// heights: with A folded and B expanded it is 25 + 125 = 150, although B ends at 24 + 125 = 149.
TEST(ZWLapMenuStack, Arithmetic) {
    struct Case {
        const char* what;
        // The map is passed as non-const because its operator[] inserts a null section for an
        // unknown key. A case that needs a fourth section must also add it to the map built in the
        // loop below.
        std::function<void(ZWLapMenuController&, std::map<char, Section>&)> run;
        const char* expected;
    } cases[] = {
        {"two expanded",
         [](auto& c, auto& s) {
             c.addInspectorView(s['A'], true);
             c.addInspectorView(s['B'], true);
         },
         "A 0+125 B 125+125 = 250"},
        {"the first folded",
         [](auto& c, auto& s) {
             c.addInspectorView(s['A'], true);
             c.addInspectorView(s['B'], true);
             s['A']->setExpanded(false);
         },
         "A 0+25 B 24+125 = 150"},
        {"both folded",
         [](auto& c, auto& s) {
             c.addInspectorView(s['A'], false);
             c.addInspectorView(s['B'], false);
         },
         "A 0+25 B 24+25 = 50"},
        {"the last folded",
         [](auto& c, auto& s) {
             c.addInspectorView(s['A'], true);
             c.addInspectorView(s['B'], false);
         },
         "A 0+125 B 125+25 = 150"},
        {"equal indexes keep their order",
         [](auto& c, auto& s) {
             // A and B share index 1, so they stay in the order they were added, while C with
             // index 0 goes in front of both.
             c.addInspectorView(s['A'], 1, true);
             c.addInspectorView(s['B'], 1, false);
             c.addInspectorView(s['C'], 0, true);
         },
         "C 0+125 A 125+125 B 250+25 = 275"},
        {"added twice",
         [](auto& c, auto& s) {
             // The second call is ignored as a whole: it adds no duplicate, and its false flag
             // does not fold the section, which stays 125 high.
             c.addInspectorView(s['A'], true);
             c.addInspectorView(s['A'], false);
         },
         "A 0+125 = 125"},
        {"removing a section that is not there",
         [](auto& c, auto& s) {
             c.addInspectorView(s['A'], true);
             // B was never added, so this call and the null one must both leave the stack as it
             // was.
             c.removeInspectorView(s['B']);
             c.removeInspectorView(nullptr);
         },
         "A 0+125 = 125"},
        {"removing one",
         [](auto& c, auto& s) {
             // Behind the folded A, section B starts at 24. Removing A has to bring it back to 0
             // and take A's 25 points off the stack's height.
             c.addInspectorView(s['A'], false);
             c.addInspectorView(s['B'], true);
             c.removeInspectorView(s['A']);
         },
         "B 0+125 = 125"},
        {"sorted by index",
         [](auto& c, auto& s) {
             // Indexes may be negative and need not be adjacent: 2, 1 and -5 give the order C, B,
             // A. B is folded, so A starts at 125 + 25 - 1 = 149, and the height is 125 + 25 + 125
             // = 275.
             c.addInspectorView(s['A'], 2, true);
             c.addInspectorView(s['B'], 1, false);
             c.addInspectorView(s['C'], -5, true);
         },
         "C 0+125 B 125+25 A 149+125 = 275"},
    };
    for (const Case& c : cases) {
        // Every case gets a new stack and new sections, since a run changes both. The starting
        // height of 10 is replaced by the layout.
        auto stack = ZWLapMenuController::create(Rect{0, 0, 300, 10});
        std::map<char, Section> s{
            {'A', makeSection("A")}, {'B', makeSection("B")}, {'C', makeSection("C")}};
        c.run(*stack, s);
        EXPECT_EQ(layout(*stack), c.expected) << c.what;
        // Folded sections go through the same checks as expanded ones, so folding must leave the
        // body's frame alone.
        for (const auto& v : stack->inspectorViews()) {
            EXPECT_EQ(v->frame().width(), 300) << c.what;
            EXPECT_EQ(v->container(), stack) << c.what;
            EXPECT_EQ(v->superview(), stack.get()) << c.what;
            // The body sits one point under the header, as wide as the section.
            EXPECT_EQ(v->body()->frame(), (Rect{0, 26, 300, 100})) << c.what;
        }
    }
}

TEST(ZWLapMenuStack, ARemovedSectionLeavesTheStackForGood) {
    auto stack = ZWLapMenuController::create(Rect{0, 0, 300, 10});
    auto a = makeSection("A"), b = makeSection("B");
    stack->addInspectorView(a, true);
    stack->addInspectorView(b, true);
    // Removal clears the link to the container as well as the one to the superview, and B moves up
    // to 0 to close the gap.
    stack->removeInspectorView(a);
    EXPECT_EQ(a->container(), nullptr);
    EXPECT_EQ(a->superview(), nullptr);
    a->setExpanded(false); // arranges no stack
    EXPECT_EQ(layout(*stack), "B 0+125 = 125");

    // A section moved to another stack leaves the first one.
    auto other = ZWLapMenuController::create(Rect{0, 0, 200, 10});
    // There is no call to remove b first: adding it to a second stack must detach it from the
    // first, which then shrinks to height 0, and b takes the new stack's width.
    other->addInspectorView(b, true);
    EXPECT_TRUE(stack->inspectorViews().empty());
    EXPECT_EQ(stack->frame().height(), 0);
    EXPECT_EQ(b->container(), other);
    EXPECT_EQ(b->frame().width(), 200);
}

TEST(ZWLapMenuStack, CompareAndDescription) {
    auto a = makeSection("Colour"), b = makeSection("Size");
    // The indexes differ by 2, yet compare answers -1 and 1, so it reports only the order and not
    // the distance. The names play no part: with equal indexes the result is 0, although "Colour"
    // and "Size" differ.
    a->setIndex(1);
    b->setIndex(3);
    EXPECT_EQ(a->compare(*b), -1);
    EXPECT_EQ(b->compare(*a), 1);
    b->setIndex(1);
    EXPECT_EQ(a->compare(*b), 0);
    a->setExpanded(true);
    EXPECT_EQ(a->description(), "ZWLapMenuView \"Colour\", expanded: YES");
    a->setExpanded(false);
    EXPECT_EQ(a->description(), "ZWLapMenuView \"Colour\", expanded: NO");
}

TEST(ZWLapMenuSection, MadeExpandedAtItsOwnWidth) {
    // The origin and width are kept, but the height of 80 gives way to the header's 25.
    auto s = ZWLapMenuView::create(Rect{10, 20, 300, 80});
    EXPECT_TRUE(s->expanded());
    EXPECT_TRUE(s->hasEndDashLine());
    EXPECT_EQ(s->body(), nullptr);
    // Without a body: its own width, the header's height.
    EXPECT_EQ(s->frame(), (Rect{10, 20, 300, 25}));
    EXPECT_EQ(s->header()->frame(), (Rect{0, 0, 300, 25}));
    // The cast selects the delegate base of the section, so that both sides are compared as the
    // same pointer type.
    EXPECT_EQ(s->header()->delegate().get(), static_cast<ZWLapMenuHeaderDelegate*>(s.get()));
    EXPECT_EQ(s->header()->state(), 1);

    // A body turns the section over; the host sets the state it wants after.
    s->setBody(View::create(Rect{0, 0, 300, 60}));
    EXPECT_FALSE(s->expanded());
    EXPECT_EQ(s->frame(), (Rect{10, 20, 300, 25}));
    EXPECT_TRUE(s->body()->isHidden());
    s->setExpanded(true);
    // Unfolding adds the body's 60 points to the header's 25 and leaves the origin where it was.
    EXPECT_EQ(s->frame(), (Rect{10, 20, 300, 85}));
    EXPECT_FALSE(s->body()->isHidden());
    // A new body drops the old one.
    auto old = s->body();
    s->setBody(View::create(Rect{0, 0, 300, 40}));
    // The local pointer keeps the old body alive, so its missing superview can still be checked
    // after the swap.
    EXPECT_EQ(old->superview(), nullptr);
}

TEST(ZWLapMenuHeader, ControlFramesFollowTheWidth) {
    // The given rectangle is ignored: a header starts at the origin with its standard size of 222
    // × 25.
    auto h = ZWLapMenuHeaderView::create(Rect{50, 50, 10, 10});
    EXPECT_EQ(h->frame(), (Rect{0, 0, 222, 25}));
    struct Case {
        double width;
        Rect title, checkBox;
    } cases[] = {
        {222, {20, 6, 178, 15}, {202, 6, 16, 16}},
        {400, {20, 6, 356, 15}, {380, 6, 16, 16}},
        {150, {20, 6, 106, 15}, {130, 6, 16, 16}},
        {30, {20, 6, 0, 15}, {10, 6, 16, 16}},     // too narrow for a title
        {222, {20, 6, 178, 15}, {202, 6, 16, 16}}, // and back
    };
    // One header runs through all the widths, so the return to 222 after 30 shows that the frames
    // come from the current width and not from the previous layout. The box starts at width - 20
    // and the title is width - 44 wide, but not below 0: 222 gives 202 and 178, while 30 gives 10
    // and 0.
    for (const Case& c : cases) {
        h->setFrame({0, 0, c.width, 25});
        EXPECT_EQ(h->disclosureTriangle()->frame(), (Rect{5, 6, 13, 13})) << c.width;
        EXPECT_EQ(h->nameField()->frame(), c.title) << c.width;
        EXPECT_EQ(h->checkBox()->frame(), c.checkBox) << c.width;
    }
    // The section stretches its header.
    auto s = makeSection("A");
    // Only the width changes here. The box moves to 500 - 20 = 480.
    s->setFrame({0, 0, 500, s->frame().height()});
    EXPECT_EQ(s->header()->frame().width(), 500);
    EXPECT_EQ(s->header()->checkBox()->frame(), (Rect{480, 6, 16, 16}));

    // A long title ends with an ellipsis before the check box.
    h->setTitle("A title far too long for a header that is only two hundred points wide");
    EXPECT_EQ(h->nameField()->font(), platform::Font::boldSystemFont(12));
    std::string shown = h->nameField()->displayedText();
    EXPECT_LT(shown.size(), h->title().size());
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the string are compared,
    // not the last character alone.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
}

TEST(ZWLapMenuDrawing, HeaderGradientAndLines) {
    auto h = ZWLapMenuHeaderView::create();
    t::RecordingGraphics g;
    {
        // drawRect takes no graphics argument, so the recorder reaches it through this guard,
        // which has to be in scope during the call.
        platform::Graphics::CurrentGuard guard(&g);
        h->drawRect(h->bounds());
    }
    auto gradients = g.calls(t::DrawOp::LinearGradient);
    ASSERT_EQ(gradients.size(), 1u);
    EXPECT_EQ(gradients[0].angle, -90);
    ASSERT_EQ(gradients[0].gradientStops.size(), 2u);
    EXPECT_EQ(gradients[0].gradientStops[0].color, h->gradientStartColor());
    EXPECT_EQ(gradients[0].gradientStops[1].color, h->gradientEndColor());
    EXPECT_EQ(h->gradientStartColor(),
              (Color{0.922, 0.925, 0.976, 1, platform::ColorSpace::CalibratedRGB}));
    auto strokes = g.calls(t::DrawOp::StrokePath);
    ASSERT_EQ(strokes.size(), 1u);
    // The path runs from -1 to 223, one point past each side of the 222-wide header, so its
    // vertical ends fall outside and only the lines along the top and bottom can show.
    EXPECT_EQ(strokes[0].path.bounds(), (Rect{-1, 0, 224, 25}));
    EXPECT_EQ(strokes[0].path.lineWidth(), 1);
    EXPECT_EQ(strokes[0].color, h->dashColor());
}

TEST(ZWLapMenuDrawing, SectionFrameLineOnlyWhileExpandedWithEndLine) {
    auto s = makeSection("A");
    s->setExpanded(true);
    // The section has no colour of its own for this line: it strokes with the header's dash
    // colour, which the check below relies on.
    s->header()->setDashColor(Color{1, 0, 0});
    // Each call uses a new recorder, so strokes from an earlier draw are not counted again.
    auto strokes = [&] {
        t::RecordingGraphics g;
        platform::Graphics::CurrentGuard guard(&g);
        s->drawRect(s->bounds());
        return g.calls(t::DrawOp::StrokePath);
    };
    auto expanded = strokes();
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanded[0].path.bounds(), (Rect{-1, 0, 302, 125}));
    EXPECT_EQ(expanded[0].color, (Color{1, 0, 0}));
    // The two conditions are switched off one at a time: first the end line while expanded, then
    // the expansion with the end line back on. Either one alone must suppress the stroke.
    s->setHasEndDashLine(false);
    EXPECT_TRUE(strokes().empty());
    s->setHasEndDashLine(true);
    s->setExpanded(false);
    EXPECT_TRUE(strokes().empty());
}

TEST(ZWLapMenuDrawing, ToolkitTriangleAndCheckBox) {
    using platform::ButtonCell;
    // Closed points right: its tip is the rightmost point, at mid height.
    auto right = ButtonCell::disclosureTrianglePath({0, 0, 13, 13}, false, true).bounds();
    auto down = ButtonCell::disclosureTrianglePath({0, 0, 13, 13}, true, true).bounds();
    // An arrow that points sideways is taller than it is wide, and one that points down is wider
    // than it is tall.
    EXPECT_GT(right.height(), right.width());
    EXPECT_GT(down.width(), down.height());
    EXPECT_TRUE((Rect{0, 0, 13, 13}).contains(right));
    EXPECT_TRUE((Rect{0, 0, 13, 13}).contains(down));
    // Open points down on screen: in a flipped view its tip has the largest y.
    auto flippedDown = ButtonCell::disclosureTrianglePath({0, 0, 13, 13}, true, true);
    auto upright = ButtonCell::disclosureTrianglePath({0, 0, 13, 13}, true, false);
    // Element 2 of the path holds the tip and element 0 a corner of the base. Flipping turns the y
    // axis round, so the comparison reverses between the two paths.
    EXPECT_GT(flippedDown.elements()[2].points[0].y, flippedDown.elements()[0].points[0].y);
    EXPECT_LT(upright.elements()[2].points[0].y, upright.elements()[0].points[0].y);

    // The box is a centred square of at most 12 points. In 16 × 16 the margin is (16 - 12) / 2 =
    // 2; in 6 × 16 the width limits the side to 6, and (16 - 6) / 2 = 5 centres it vertically.
    EXPECT_EQ(ButtonCell::checkBoxRect({0, 0, 16, 16}), (Rect{2, 2, 12, 12}));
    EXPECT_EQ(ButtonCell::checkBoxRect({0, 0, 6, 16}), (Rect{0, 5, 6, 6}));

    // A switch draws its box, and the tick only while on.
    auto box = std::make_shared<platform::Button>(Rect{0, 0, 16, 16}, platform::ButtonType::Switch);
    auto record = [&] {
        t::RecordingGraphics g;
        platform::Graphics::CurrentGuard guard(&g);
        box->drawRect(box->bounds());
        return g.calls(t::DrawOp::StrokePath).size();
    };
    EXPECT_EQ(record(), 1u);
    box->setState(platform::CellStateValue::On);
    EXPECT_EQ(record(), 2u);
}

// A lap menu of two sections in a 300 × 300 window; the first has a control body.
struct LapMenuWindow : ::testing::Test {
    // A delegate that gives a definite answer to every request, refusing by default, and counts
    // how often it is asked.
    struct Veto : ZWLapMenuViewDelegate {
        bool answer = false;
        int asked = 0;
        std::optional<bool> LapWillChangeChecked(ZWLapMenuView&, bool) override {
            ++asked;
            return answer;
        }
    };

    // Members are destroyed in reverse order, so the clock, declared first, outlives the window
    // and the views.
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 300, 300}, 0);
    std::shared_ptr<ZWLapMenuController> stack = ZWLapMenuController::create(Rect{0, 0, 300, 300});
    // This must be declared before the first section, whose initializer uses it as the body.
    std::shared_ptr<platform::Button> control =
        std::make_shared<platform::Button>(Rect{0, 0, 300, 100});
    Section a = makeSection("Alpha", control);
    Section b = makeSection("Beta");
    std::shared_ptr<Veto> veto = std::make_shared<Veto>();

    void SetUp() override {
        window->contentView()->addSubview(stack);
        // Two expanded sections take 250 points, so both lie inside the 300-point window and can
        // be clicked.
        stack->addInspectorView(a, 0, true);
        stack->addInspectorView(b, 1, true);
    }
    void TearDown() override {
        // The window goes first, then the clock moves on, so that work still due within that time
        // runs while the fixture's clock and views exist.
        window.reset();
        clock.advance(1);
    }
    // The window point at p of view (its own coordinates).
    Point at(const View& view, Point p) { return view.convertPointToView(p, nullptr); }
    // The point is converted at the time of the call, so it has to be asked for again after a fold
    // has moved the view.
    Point middle(const View& view) {
        return at(view, {view.bounds().midX(), view.bounds().midY()});
    }
};

TEST_F(LapMenuWindow, ClicksOnTheTriangleTitleAndBarFold) {
    const auto& h = *a->header();
    t::click(*window, middle(*h.disclosureTriangle()));
    EXPECT_FALSE(a->expanded());
    EXPECT_EQ(h.state(), 0);
    EXPECT_EQ(layout(*stack), "Alpha 0+25 Beta 24+125 = 150");

    t::click(*window, middle(*h.nameField()));
    EXPECT_TRUE(a->expanded());
    EXPECT_EQ(h.state(), 1);
    EXPECT_EQ(layout(*stack), "Alpha 0+125 Beta 125+125 = 250");

    // The bar between the title and the check box.
    t::click(*window, at(h, {h.bounds().width() - 22, 12}));
    // That click was at x = 300 - 22 = 278, in the gap between the title, which ends at 20 + 256 =
    // 276, and the check box, which starts at 280.
    EXPECT_FALSE(a->expanded());
    // The other section's header.
    t::click(*window, middle(*b->header()));
    EXPECT_EQ(layout(*stack), "Alpha 0+25 Beta 24+25 = 50");
}

TEST_F(LapMenuWindow, TickingExpandsAndEnablesUntickingFoldsAndDisables) {
    // The fixture opens the section, so it is folded first; otherwise the tick could not be seen
    // to expand it.
    a->setExpanded(false);
    const auto& box = *a->header()->checkBox();
    t::click(*window, middle(box));
    EXPECT_TRUE(a->checked());
    EXPECT_TRUE(a->expanded());
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(box.state(), platform::CellStateValue::On);

    t::click(*window, middle(box));
    EXPECT_FALSE(a->checked());
    EXPECT_FALSE(a->expanded());
    // Disabling the section reaches the control that serves as its body, not just the section's
    // own flag.
    EXPECT_FALSE(control->isEnabled());
    // The check box stays usable in a disabled section.
    EXPECT_TRUE(box.isEnabled());
}

TEST_F(LapMenuWindow, AVetoKeepsEveryStateAndTheBox) {
    a->setImgDelegate(veto);
    // Enabled is set explicitly, so that the check after the veto compares against a known state.
    a->setEnabled(true);
    t::click(*window, middle(*a->header()->checkBox()));
    // One click asks once, so putting the box back to Off must not ask the delegate again.
    EXPECT_EQ(veto->asked, 1);
    EXPECT_FALSE(a->checked());
    EXPECT_TRUE(a->expanded());
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(a->header()->checkBox()->state(), platform::CellStateValue::Off);

    veto->answer = true;
    t::click(*window, middle(*a->header()->checkBox()));
    EXPECT_TRUE(a->checked());
    EXPECT_EQ(a->header()->checkBox()->state(), platform::CellStateValue::On);
}

TEST_F(LapMenuWindow, SpaceWorksTheTriangleAndTheCheckBox) {
    namespace kc = platform::keycode;
    window->makeKeyAndOrderFront();
    // Keys go to the first responder, so the test stops here if the focus is refused, as the
    // checks after it would mean nothing.
    ASSERT_TRUE(window->makeFirstResponder(a->header()->disclosureTriangle().get()));
    t::typeKey(*window, kc::kSpace, " ");
    EXPECT_FALSE(a->expanded());
    t::typeKey(*window, kc::kSpace, " ");
    EXPECT_TRUE(a->expanded());
    ASSERT_TRUE(window->makeFirstResponder(b->header()->checkBox().get()));
    t::typeKey(*window, kc::kSpace, " ");
    EXPECT_TRUE(b->checked());
}

TEST_F(LapMenuWindow, AnimatedFoldsEndOnTheirTargets) {
    // Without this flag the other tests see the final layout at once, with no need to advance the
    // clock.
    stack->setIsAnim(true);
    a->setExpanded(false);
    // Under way: the second section has not reached its place, the body is fading.
    clock.advance(0.1);
    EXPECT_GT(b->frame().y(), 24);
    EXPECT_FALSE(control->isHidden());
    EXPECT_LT(control->alphaValue(), 1);
    // With 0.6 gone in all, the fold must be over. The body is hidden only at the end, and its
    // alpha is then back at 1, so the fade leaves no trace on the view.
    clock.advance(0.5);
    EXPECT_EQ(b->frame(), (Rect{0, 24, 300, 125}));
    EXPECT_TRUE(control->isHidden());
    EXPECT_EQ(control->alphaValue(), 1);
    EXPECT_EQ(stack->frame().height(), 150);

    a->setExpanded(true);
    clock.advance(0.1);
    // Unfolding fades the body in, so it is still partly transparent at this point.
    EXPECT_LT(control->alphaValue(), 1);
    clock.advance(0.5);
    EXPECT_EQ(b->frame(), (Rect{0, 125, 300, 125}));
    EXPECT_FALSE(control->isHidden());
    EXPECT_EQ(control->alphaValue(), 1);
}

TEST(ZWLapMenuScroll, TheStackAsADocumentTakesTheClipWidthAndFollowsAFold) {
    auto scroll = View::create<platform::ScrollView>(Rect{0, 0, 260, 200});
    scroll->setHasVerticalScroller(true);
    auto stack = ZWLapMenuController::create(Rect{0, 0, 50, 10});
    scroll->setDocumentView(stack);
    auto a = makeSection("A"), b = makeSection("B");
    stack->addInspectorView(a, true);
    stack->addInspectorView(b, true);
    // The width is read from the clip view and not taken as 260, since a scroller may use part of
    // it. The stack's own 50 and the sections' 300 both give way to it.
    double clipWidth = scroll->contentView()->bounds().width();
    EXPECT_EQ(stack->frame().width(), clipWidth);
    EXPECT_EQ(a->frame().width(), clipWidth);
    EXPECT_EQ(stack->frame().height(), 250);

    // The document is 250 high in a scroll view of 200, so 50 shows its lower end. Folding A cuts
    // it to 25 + 125 = 150, and that offset would then lie past what can be scrolled.
    scroll->contentView()->scrollToPoint({0, 50});
    a->setExpanded(false);
    EXPECT_EQ(stack->frame().height(), 150);
    // The document now fits: the clip view shows it from its top.
    EXPECT_EQ(scroll->contentView()->bounds().y(), 0);
}

} // namespace
