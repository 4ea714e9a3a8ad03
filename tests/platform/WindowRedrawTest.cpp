// Partial redraws: whatever parts of a window are marked and redrawn, its backing image ends
// up as a full render of the same views would draw it.
#include "../support/RenderHelpers.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Fills what it is asked to draw, the way a list paints its background.
class Backdrop : public View {
public:
    using View::View;
    void drawRect(Rect dirty) override {
        setColor(Color(0.9, 0.9, 0.95));
        rectFill(dirty);
    }
};

class Tile : public View {
public:
    Tile(Rect frame, Color c) : View(frame), m_colour(c) {}
    void drawRect(Rect) override {
        setColor(m_colour);
        rectFill(bounds());
    }

private:
    Color m_colour;
};

using zwtest::pixelsUnlikeAFullRender;

TEST(WindowRedraw, PartsRedrawnApartLeaveTheViewsBetweenThemOnScreen) {
    // A backdrop with four tiles in its corners and a half-transparent veil over its middle.
    // Marking some tiles redraws the backdrop only under them: the tiles between them, and
    // the veil, stay as they were.
    struct Case {
        std::string name;
        std::vector<int> marked; // tiles marked for redraw
        bool markVeil = false;
    };
    const std::vector<Case> cases = {
        {"two opposite corners", {1, 2}},
        {"three corners around the fourth", {1, 2, 3}},
        {"one corner and the veil", {3}, true},
        {"a corner under the veil's bounding box", {0, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<Window>(Rect{0, 0, 300, 200});
        window->setBackgroundColor(Color(1, 1, 1));
        auto backdrop = std::make_shared<Backdrop>(Rect{0, 0, 300, 200});
        window->contentView()->addSubview(backdrop);
        std::vector<std::shared_ptr<Tile>> tiles = {
            std::make_shared<Tile>(Rect{10, 140, 50, 50}, Color(1, 0, 0)),
            std::make_shared<Tile>(Rect{240, 140, 50, 50}, Color(0, 0.6, 0)),
            std::make_shared<Tile>(Rect{10, 10, 50, 50}, Color(0, 0, 1)),
            std::make_shared<Tile>(Rect{240, 10, 50, 50}, Color(0.5, 0.2, 0.7)),
        };
        for (auto& t : tiles)
            backdrop->addSubview(t);
        auto veil = std::make_shared<Tile>(Rect{100, 50, 100, 100}, Color(0.2, 0.2, 0.2));
        veil->setAlphaValue(0.5);
        backdrop->addSubview(veil);
        window->displayIfNeeded();
        ASSERT_EQ(pixelsUnlikeAFullRender(*window), 0) << "the first pass draws everything";

        for (int i : c.marked)
            tiles[size_t(i)]->setNeedsDisplay();
        if (c.markVeil) veil->setNeedsDisplayInRect({0, 0, 10, 10});
        window->displayIfNeeded();
        EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);
    }
}

// Boxes off whole pixels, antialiased, as a grid of picture cells draws them.
class RoundBox : public View {
public:
    using View::View;
    void drawRect(Rect) override {
        const BezierPath path = BezierPath::withRoundedRect(bounds(), 8, 8);
        Gradient(Color(0.5, 0.5, 0.5, 0.8), Color(1, 1, 1, 0.8)).drawInBezierPath(path, 90);
        setColor(Color(0, 0, 0));
        path.stroke();
    }
};

TEST(WindowRedraw, ViewsOffWholePixelsDrawInPartialRedrawsAsInAFullRender) {
    // Each box marked on its own besides a far part (so the pass has several), the whole
    // window marked with a box inside, and boxes that two parts share between them.
    struct Case {
        std::string name;
        std::vector<Rect> marks; // in the window
    };
    const std::vector<Case> cases = {
        {"each box and a far part",
         {{10.25, 20.5, 60.5, 40.25}, {90.75, 20.5, 60.5, 40.25}, {280, 180, 10, 10}}},
        {"the window and a box", {{0, 0, 300, 200}, {10.25, 20.5, 60.5, 40.25}}},
        {"a box split between two parts",
         {{10.25, 20.5, 30, 40.25}, {40.25, 20.5, 30.5, 40.25}, {280, 180, 10, 10}}},
        {"a box across two parts that overlap it apart", {{0, 0, 40, 200}, {50, 30, 150, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<Window>(Rect{0, 0, 300, 200});
        window->setBackgroundColor(Color(0.1, 0.1, 0.1));
        auto backdrop = std::make_shared<Backdrop>(Rect{0, 0, 300, 200});
        window->contentView()->addSubview(backdrop);
        for (Rect r : {Rect{10.25, 20.5, 60.5, 40.25}, Rect{90.75, 20.5, 60.5, 40.25}})
            backdrop->addSubview(std::make_shared<RoundBox>(r));
        window->displayIfNeeded();
        ASSERT_EQ(pixelsUnlikeAFullRender(*window), 0);
        for (Rect r : c.marks)
            backdrop->setNeedsDisplayInRect(r);
        window->displayIfNeeded();
        EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);
    }
}

TEST(WindowRedraw, AViewMovedAwayIsRedrawnWhereItWasAndWhereItGoes) {
    // The move marks two places far apart; the tile that stays between them is kept.
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 100});
    window->setBackgroundColor(Color(1, 1, 1));
    auto backdrop = std::make_shared<Backdrop>(Rect{0, 0, 300, 100});
    window->contentView()->addSubview(backdrop);
    auto staying = std::make_shared<Tile>(Rect{125, 25, 50, 50}, Color(1, 0, 0));
    auto moving = std::make_shared<Tile>(Rect{10, 10, 20, 20}, Color(0, 0, 1));
    backdrop->addSubview(staying);
    backdrop->addSubview(moving);
    window->displayIfNeeded();
    moving->setFrameOrigin({270, 70});
    window->displayIfNeeded();
    EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);
    EXPECT_EQ(window->backingImage()->pixelAt(150, 50)->toARGB32(), 0xFFFF0000u);
}

// Moves inside a frame-change batch wait for its end, which asks for one redraw covering the
// old and new places of every moved leaf; the window then draws as a full render would.
// A view with subviews is not batched: its move is redrawn at once.
TEST(WindowRedraw, ABatchOfMovesIsRedrawnOnceOverEveryOldAndNewPlace) {
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 100});
    window->setBackgroundColor(Color(1, 1, 1));
    auto backdrop = std::make_shared<Backdrop>(Rect{0, 0, 300, 100});
    window->contentView()->addSubview(backdrop);
    auto a = std::make_shared<Tile>(Rect{10, 10, 20, 20}, Color(0, 0, 1));
    auto b = std::make_shared<Tile>(Rect{60, 10, 20, 20}, Color(0, 1, 0));
    auto group = std::make_shared<View>(Rect{200, 60, 30, 30});
    group->addSubview(std::make_shared<Tile>(Rect{0, 0, 10, 10}, Color(1, 0, 0)));
    backdrop->addSubview(a);
    backdrop->addSubview(b);
    backdrop->addSubview(group);
    window->displayIfNeeded();
    const uint64_t changes = View::frameChangeCount();
    {
        View::FrameChangeBatch batch(*backdrop);
        a->setFrameOrigin({100, 50});
        b->setFrame({150, 60, 30, 30});
        EXPECT_FALSE(window->viewsNeedDisplay()) << "leaves wait for the batch's end";
        EXPECT_EQ(a->frame(), Rect(100, 50, 20, 20));
        group->setFrameOrigin({240, 60});
        EXPECT_TRUE(window->viewsNeedDisplay()) << "a view with subviews redraws at once";
    }
    EXPECT_EQ(View::frameChangeCount() - changes, 4u);
    const Rect dirty = window->dirtyRegionBounds();
    for (Rect place : {Rect{10, 10, 20, 20}, Rect{100, 50, 20, 20}, Rect{60, 10, 20, 20},
                       Rect{150, 60, 30, 30}, Rect{200, 60, 30, 30}, Rect{240, 60, 30, 30}})
        EXPECT_TRUE(dirty.contains(place)) << place.x();
    window->displayIfNeeded();
    EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);
}

TEST(WindowRedraw, OnlySubviewsThatShowAreDrawn) {
    // A flipped document of 1,000 rows, 10 points each, scrolled so that rows 500 to 509
    // show: a draw pass draws those and no other, and the window looks as a full render.
    struct Row : Tile {
        Row(Rect frame, int index, std::vector<int>& drawn)
            : Tile(frame, Color(index % 2, 0.3, 0.6)), m_index(index), m_drawn(drawn) {}
        void drawRect(Rect dirty) override {
            m_drawn.push_back(m_index);
            Tile::drawRect(dirty);
        }
        int m_index;
        std::vector<int>& m_drawn;
    };
    struct Document : Backdrop {
        using Backdrop::Backdrop;
        bool isFlipped() const override { return true; }
    };
    std::vector<int> drawn;
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 100});
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 200, 100});
    window->contentView()->addSubview(scroll);
    auto document = std::make_shared<Document>(Rect{0, 0, 200, 10000});
    std::vector<std::shared_ptr<Row>> rows;
    for (int i = 0; i < 1000; ++i) {
        rows.push_back(std::make_shared<Row>(Rect{0, i * 10.0, 200, 10}, i, drawn));
        document->addSubview(rows.back());
    }
    scroll->setDocumentView(document);
    scroll->contentView()->scrollToPoint({0, 5000});
    window->display();
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{500, 501, 502, 503, 504, 505, 506, 507, 508, 509}));
    EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);

    drawn.clear();
    rows[503]->setNeedsDisplay();
    rows[900]->setNeedsDisplay(); // far out of sight
    window->displayIfNeeded();
    EXPECT_EQ(drawn, (std::vector<int>{503}));
    EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);
}

} // namespace

namespace {

// Fills far past its bounds: what shows is what its clip lets through.
class Spill : public View {
public:
    Spill(Rect frame, Color c) : View(frame), m_colour(c) {}
    void drawRect(Rect) override {
        setColor(m_colour);
        rectFill({-100, -100, 300, 300});
    }

private:
    Color m_colour;
};

} // namespace

TEST(WindowRedraw, NestedViewsShowOnlyWhereEveryAncestorDoes) {
    // A parent with a child reaching past its right and top edges, a grandchild reaching past
    // the child's left edge, and a sibling after the parent; the child and the sibling paint
    // far past their bounds. Each shows only inside itself and all its ancestors, and a
    // sibling drawn after a clipped subtree is not clipped by it.
    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, yellow{1, 1, 0};
    auto window = std::make_shared<Window>(Rect{0, 0, 60, 60});
    window->setBackgroundColor(Color(1, 1, 1));
    auto parent = std::make_shared<Tile>(Rect{10, 10, 30, 30}, red);
    auto child = std::make_shared<Spill>(Rect{20, 20, 20, 20}, green);
    auto grandchild = std::make_shared<Tile>(Rect{-5, 2, 10, 5}, blue);
    auto sibling = std::make_shared<Spill>(Rect{45, 10, 10, 10}, yellow);
    window->contentView()->addSubview(parent);
    parent->addSubview(child);
    child->addSubview(grandchild);
    window->contentView()->addSubview(sibling);
    window->display();
    const Color background = zwtest::renderedColour(*window, {5, 5});
    struct Probe {
        const char* what;
        Point at; // window coordinates
        Color want;
    };
    const std::vector<Probe> probes = {
        {"the parent", {25, 25}, red},
        {"the child inside the parent", {37, 38}, green},
        {"the child past the parent", {45, 35}, background},
        {"the child's spill below itself", {35, 27}, red},
        {"the grandchild inside the child", {32, 34}, blue},
        {"the grandchild past the child", {27, 34}, red},
        {"the sibling", {50, 15}, yellow},
        {"left of the sibling", {43, 15}, background},
        {"above the sibling", {50, 22}, background},
    };
    for (const Probe& p : probes) {
        zwtest::expectColour(zwtest::renderedColour(*window, p.at), p.want, p.what);
        const auto& backing = window->backingImage();
        ASSERT_TRUE(backing);
        auto seen = backing->pixelAt(int(p.at.x), int(60 - p.at.y));
        ASSERT_TRUE(seen);
        zwtest::expectColour(*seen, p.want, p.what);
    }
    // Redrawing only the child and the sibling leaves what a full render shows.
    child->setNeedsDisplay(true);
    sibling->setNeedsDisplay(true);
    window->displayIfNeeded();
    EXPECT_EQ(pixelsUnlikeAFullRender(*window), 0);
}
