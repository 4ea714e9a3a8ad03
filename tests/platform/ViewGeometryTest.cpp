// What a burst of geometry changes leaves behind: the dirty region (checked against the
// pixels of a full render and by its rectangle), tracking areas and cursor rects after many
// views moved or went away in one pass, through scrolled, flipped and hidden containers.
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace pt = platform::testing;

namespace {

// A tile in its own colour.
struct Tile : View {
    Tile(Rect r, Color c) : View(r), colour(c) {}
    Color colour;
    void drawRect(Rect) override {
        setColor(colour);
        rectFill(bounds());
    }
};

// A container whose flippedness can change without telling anyone, as a view may.
struct Box : View {
    using View::View;
    bool flipped = false;
    bool isFlipped() const override { return flipped; }
    void drawRect(Rect) override {
        setColor(Color(0.9, 0.9, 0.8));
        rectFill(bounds());
    }
};

// The first pixel where two renders of the window differ, or "" when none does.
std::string firstDifference(const Image& a, const Image& b) {
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return "size";
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            if (a.pixelAt(x, y) != b.pixelAt(x, y))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " from the top";
    return "";
}

// A window 320 × 240: a scrolled box at (20, 30) clips a taller flipped box that holds a
// grid of 40 tiles, four to a row, each 30 × 20 — a long list seen through its scroller.
struct Scene {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 240});
    std::shared_ptr<Box> scroller = View::create<Box>(Rect{20, 30, 200, 150});
    std::shared_ptr<Box> list = View::create<Box>(Rect{5, 0, 180, 400});
    std::vector<std::shared_ptr<Tile>> tiles;

    Scene() {
        window->setBackgroundColor(Color(1, 1, 1));
        window->contentView()->addSubview(scroller);
        scroller->addSubview(list);
        list->flipped = true;
        scroller->setBoundsOrigin({0, 120}); // the list's upper part shows
        for (int i = 0; i < 40; ++i) {
            auto tile = View::create<Tile>(slot(i), Color(0.02 * i, 1 - 0.02 * i, 0.5));
            list->addSubview(tile);
            tiles.push_back(tile);
        }
    }
    static Rect slot(int i) { return {5.0 + (i % 4) * 40.0, 5.0 + (i / 4) * 30.0, 30, 20}; }
    // Redraws the dirty region only and compares the result with a render of everything.
    std::string partialRedrawDifference() {
        window->displayIfNeeded();
        auto whole = window->renderToImage();
        return firstDifference(*window->backingImage(), *whole);
    }
};

TEST(ViewGeometryBurst, PartialRedrawAfterManyMovesMatchesAFullRender) {
    Scene s;
    s.window->display();
    ASSERT_EQ(s.partialRedrawDifference(), "");

    // A removal in a list: one tile goes, every later one moves up a slot, a few twice.
    s.tiles[6]->removeFromSuperview();
    for (int i = 7; i < 40; ++i)
        s.tiles[i]->setFrame(Scene::slot(i - 1));
    for (int i = 30; i < 40; i += 3)
        s.tiles[i]->setFrameOrigin(Scene::slot(i - 2).origin);
    EXPECT_EQ(s.partialRedrawDifference(), "") << "a removal and the moves after it";

    // Tiles that grow past the list's visible part, shrink, or land in a hidden container.
    s.tiles[1]->setFrameSize({60, 70});
    s.tiles[2]->setFrame({150, 100, 10, 10});
    auto shelf = View::create<Box>(Rect{230, 20, 80, 200});
    s.window->contentView()->addSubview(shelf);
    s.tiles[3]->removeFromSuperview();
    shelf->addSubview(s.tiles[3]);
    s.tiles[3]->setFrameOrigin({10, 10});
    EXPECT_EQ(s.partialRedrawDifference(), "") << "resizes and a move to another container";
    shelf->setHidden(true);
    s.tiles[3]->setFrameOrigin({20, 40});
    s.tiles[4]->setHidden(true);
    s.tiles[5]->setFrameOrigin({100, 50});
    EXPECT_EQ(s.partialRedrawDifference(), "") << "hidden container and tile";

    // The scroller and the list move between the tiles' moves in one pass.
    s.tiles[8]->setFrameOrigin({5, 200});
    s.scroller->setBoundsOrigin({0, 60});
    s.tiles[9]->setFrameOrigin({85, 160});
    s.list->setFrameOrigin({12, -20});
    s.tiles[10]->setFrameOrigin({125, 130});
    EXPECT_EQ(s.partialRedrawDifference(), "") << "containers moved between the moves";

    // The list turns unflipped without a word; it redraws itself, and after that pass its
    // tiles' moves are redrawn where they now are.
    s.list->flipped = false;
    s.list->setNeedsDisplay();
    EXPECT_EQ(s.partialRedrawDifference(), "");
    s.tiles[11]->setFrameOrigin({45, 300});
    s.tiles[12]->setFrameOrigin({5, 250});
    EXPECT_EQ(s.partialRedrawDifference(), "") << "moves after the list turned unflipped";
}

TEST(ViewGeometryBurst, AMoveDirtiesTheVisibleOldAndNewPlacesInWindowCoordinates) {
    // A 20 × 10 view moved inside a box at (50, 40), 100 × 80, whose bounds origin is
    // (0, scrollY), in the window's content view. Flipped boxes measure y from their top.
    struct Case {
        const char* what;
        bool flipped;
        double scrollY;
        Point from, to;
        Rect dirty; // window coordinates: the union of both visible places
    };
    const Case cases[] = {
        {"plain", false, 0, {10, 10}, {30, 10}, {60, 50, 40, 10}},
        {"scrolled", false, 20, {10, 30}, {10, 50}, {60, 50, 20, 30}},
        {"flipped", true, 0, {0, 0}, {0, 60}, {50, 50, 20, 70}},
        {"flipped and scrolled", true, 10, {0, 10}, {80, 10}, {50, 110, 100, 10}},
        {"old place clipped", false, 0, {-15, 0}, {0, 0}, {50, 40, 20, 10}},
        {"both places outside", false, 0, {0, 200}, {0, 300}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = std::make_shared<Window>(Rect{0, 0, 300, 200});
        auto box = View::create<Box>(Rect{50, 40, 100, 80});
        box->flipped = c.flipped;
        window->contentView()->addSubview(box);
        box->setBoundsOrigin({0, c.scrollY});
        auto leaf = View::create<Tile>(Rect{c.from, {20, 10}}, Color(1, 0, 0));
        box->addSubview(leaf);
        window->displayIfNeeded();
        ASSERT_FALSE(window->viewsNeedDisplay());
        leaf->setFrameOrigin(c.to);
        EXPECT_EQ(window->dirtyRegionBounds(), c.dirty);
    }
}

// A row of views, each with an area over its visible rect and a cursor rect of its own.
struct Hover : View {
    Hover(Rect r, std::string name, Cursor cursor, std::vector<std::string>& log)
        : View(r), name(std::move(name)), cursor(cursor), log(log) {}
    std::string name;
    Cursor cursor;
    std::vector<std::string>& log;
    void updateTrackingAreas() override {
        if (!area)
            area = std::make_shared<TrackingArea>(Rect{}, TrackingOptions::MouseEnteredAndExited |
                                                              TrackingOptions::ActiveAlways |
                                                              TrackingOptions::InVisibleRect);
        addTrackingArea(area);
    }
    void resetCursorRects() override { addCursorRect(bounds(), cursor); }
    void mouseEntered(const Event&) override { log.push_back("enter " + name); }
    void mouseExited(const Event&) override { log.push_back("exit " + name); }
    TrackingAreaPtr area;
};

TEST(ViewGeometryBurst, TrackingAndCursorsFollowManyMovesAndRemovalsInOnePass) {
    pt::ManualClock clock;
    std::vector<std::string> log;
    auto window = std::make_shared<Window>(Rect{0, 0, 400, 100});
    window->makeKeyAndOrderFront();
    auto row = View::create<Box>(Rect{0, 0, 400, 100});
    window->contentView()->addSubview(row);
    const Cursor cursors[] = {Cursor::pointingHand(), Cursor::crosshair(), Cursor::iBeam()};
    std::vector<std::shared_ptr<Hover>> views;
    auto place = [](int slot) { return Rect{10.0 + slot * 20, 40, 20, 20}; };
    for (int i = 0; i < 18; ++i) {
        views.push_back(
            View::create<Hover>(place(i), "v" + std::to_string(i), cursors[i % 3], log));
        row->addSubview(views.back());
    }
    Cursor::arrow().set();
    pt::movePointer(*window, {115, 50}); // over slot 5
    EXPECT_EQ(log, std::vector<std::string>{"enter v5"});
    EXPECT_EQ(Cursor::current(), cursors[5 % 3]);

    // v5 goes and every later view moves down a slot: v6 comes under the resting pointer.
    log.clear();
    views[5]->removeFromSuperview();
    for (int i = 6; i < 18; ++i)
        views[i]->setFrame(place(i - 1));
    clock.advance(0);
    EXPECT_EQ(log, std::vector<std::string>{"enter v6"}) << "the removed view reports nothing";
    EXPECT_EQ(Cursor::current(), cursors[6 % 3]);

    // Two removals and the shifts after them: v8 lands under the pointer, v6 leaves.
    log.clear();
    views[6]->setFrame(place(17));
    views[7]->removeFromSuperview();
    views[9]->removeFromSuperview();
    views[8]->setFrame(place(5));
    for (int i = 10; i < 18; ++i)
        views[i]->setFrame(place(i - 3));
    clock.advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"exit v6", "enter v8"}));
    EXPECT_EQ(Cursor::current(), cursors[8 % 3]);

    // The row itself scrolls under the pointer by three slots: v11 is there now.
    log.clear();
    row->setBoundsOrigin({60, 0});
    clock.advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"exit v8", "enter v11"}));
    EXPECT_EQ(Cursor::current(), cursors[11 % 3]);
    Cursor::arrow().set();
}

} // namespace
