// Views with many subviews: what the frame index answers (against walking every frame),
// after the subviews move, come and go; and a long scrolled list hit, drawn and tracked
// through it as a short one would be.
#include "platform/SubviewIndex.h"
#include "../support/RenderHelpers.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace platform;
namespace t = platform::testing;

namespace {

std::vector<View*> walked(const View& v, Rect r) {
    std::vector<View*> out;
    for (const auto& s : v.subviews())
        if (s->frame().intersects(r)) out.push_back(s.get());
    return out;
}

std::vector<View*> walked(const View& v, Point p) {
    std::vector<View*> out;
    for (const auto& s : v.subviews())
        if (s->frame().contains(p)) out.push_back(s.get());
    return out;
}

TEST(SubviewIndex, AnswersAsAWalkOverEveryFrameWould) {
    const double inf = std::numeric_limits<double>::infinity();
    auto holder = std::make_shared<View>(Rect{0, 0, 1000, 1000});
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-50, 1000), size(0, 120);
    for (int i = 0; i < 600; ++i)
        holder->addSubview(
            std::make_shared<View>(Rect{place(random), place(random), size(random), size(random)}));
    // Frames an index must not trip over: covering everything, empty, not finite, far out.
    for (Rect odd : {Rect{-10, -10, 2000, 2000}, Rect{5, 5, 0, 0}, Rect{NAN, 5, 10, 10},
                     Rect{5, 5, inf, 10}, Rect{1e12, 1e12, 10, 10}, Rect{-1e9, 3, 2e9, 1}})
        holder->addSubview(std::make_shared<View>(odd), WindowOrderingMode::Below, nullptr);

    auto check = [&](const char* when) {
        std::uniform_real_distribution<double> at(-100, 1100), span(0, 300);
        for (int q = 0; q < 200; ++q) {
            Rect r{at(random), at(random), span(random), span(random)};
            Point p{at(random), at(random)};
            std::vector<View*> got;
            // Twice: the first question after a change walks, the second uses the index.
            for (int pass = 0; pass < 2; ++pass) {
                holder->subviewsInRect(r, got);
                ASSERT_EQ(got, walked(*holder, r)) << when << " pass " << pass;
                holder->subviewsAtPoint(p, got);
                ASSERT_EQ(got, walked(*holder, p)) << when << " pass " << pass;
                // Hit testing finds the frontmost, as a walk from the front would.
                std::vector<View*> under = walked(*holder, p);
                View* front = holder->frame().contains(p)
                                  ? (under.empty() ? holder.get() : under.back())
                                  : nullptr;
                ASSERT_EQ(holder->hitTest(p), front) << when << " pass " << pass;
            }
        }
        std::vector<View*> got;
        holder->subviewsInRect({NAN, 0, 10, 10}, got);
        EXPECT_TRUE(got.empty()) << when;
        holder->subviewsAtPoint({inf, 3}, got);
        EXPECT_EQ(got, walked(*holder, Point{inf, 3})) << when;
    };
    check("built");
    // Moves, resizes, removals and additions are seen at once.
    const auto subs = holder->subviews();
    for (size_t i = 0; i < subs.size(); i += 7)
        subs[i]->setFrameOrigin({place(random), place(random)});
    for (size_t i = 3; i < subs.size(); i += 11)
        subs[i]->setFrameSize({size(random), size(random)});
    check("after moves");
    for (size_t i = 1; i < subs.size(); i += 5)
        subs[i]->removeFromSuperview();
    holder->addSubview(std::make_shared<View>(Rect{500, 500, 10, 10}));
    check("after removals and an addition");
    // A stack of pages each covering everything, and frames whose span overflows.
    for (int i = 0; i < 300; ++i)
        holder->addSubview(std::make_shared<View>(Rect{0, 0, 1000, 1000}));
    check("under a stack of full pages");
    holder->addSubview(std::make_shared<View>(Rect{0, 0, 1e300, 1e-300}));
    check("with a frame of absurd proportions");
    holder->addSubview(std::make_shared<View>(Rect{-1.5e308, 0, 10, 10}));
    holder->addSubview(std::make_shared<View>(Rect{1.5e308, 0, 10, 10}));
    check("with frames too far apart for a grid");
}

TEST(SubviewIndex, AGridOfOneFrameOrNone) {
    SubviewIndex none({});
    std::vector<uint32_t> out{1};
    none.candidates(Rect{0, 0, 10, 10}, out);
    EXPECT_TRUE(out.empty());
    SubviewIndex one({Rect{10, 10, 0, 5}, Rect{20, 20, 5, 5}});
    one.candidates(Point{22, 22}, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{1}));
    one.candidates(Point{25, 22}, out); // the right edge is outside
    EXPECT_TRUE(out.empty());
}

// A tile of a long list: a colour of its own, and a hover area.
class Tile : public View {
public:
    Tile(Rect frame, Color c, std::vector<int>& log, int n)
        : View(frame), m_colour(c), m_log(log), m_n(n) {}
    bool isFlipped() const override { return true; }
    void drawRect(Rect) override {
        setColor(m_colour);
        rectFill(bounds());
    }
    void mouseDown(const Event&) override { m_log.push_back(m_n); }
    void updateTrackingAreas() override {
        if (m_area) removeTrackingArea(m_area);
        m_area = std::make_shared<TrackingArea>(Rect{}, TrackingOptions::MouseEnteredAndExited |
                                                            TrackingOptions::ActiveAlways |
                                                            TrackingOptions::InVisibleRect);
        addTrackingArea(m_area);
    }
    void mouseEntered(const Event&) override { m_log.push_back(1000 + m_n); }
    void mouseExited(const Event&) override { m_log.push_back(-1000 - m_n); }

private:
    Color m_colour;
    std::vector<int>& m_log;
    int m_n;
    TrackingAreaPtr m_area;
};

class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

TEST(SubviewIndex, ALongScrolledListIsHitDrawnAndTrackedThroughIt) {
    t::ManualClock clock;
    std::vector<int> log;
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 100}, 0);
    auto scroll = View::create<ScrollView>(Rect{0, 0, 200, 100});
    window->contentView()->addSubview(scroll);
    // 2,000 tiles of 20 points in rows of 10, each a colour of its own.
    auto list = std::make_shared<FlippedView>(Rect{0, 0, 200, 4000});
    for (int i = 0; i < 2000; ++i)
        list->addSubview(
            std::make_shared<Tile>(Rect{double(i % 10) * 20, double(i / 10) * 20, 20, 20},
                                   Color((i % 7) / 7.0, (i % 11) / 11.0, (i % 13) / 13.0), log, i));
    scroll->setDocumentView(list);
    window->display();
    for (double y : {0.0, 30.0, 1230.0, 3900.0, 2010.0}) {
        SCOPED_TRACE(::testing::Message() << "scrolled to " << y);
        scroll->contentView()->scrollToPoint({0, y});
        window->displayIfNeeded();
        EXPECT_EQ(zwtest::pixelsUnlikeAFullRender(*window), 0);
        // The pointer over a tile enters it; a click there reaches it.
        log.clear();
        t::movePointer(*window, {55, 45});
        clock.advance(0);
        const int under = int((y + 100 - 45) / 20) * 10 + 2; // window y up, list y down
        EXPECT_EQ(log, (std::vector<int>{1000 + under}));
        log.clear();
        t::click(*window, {55, 45});
        EXPECT_EQ(log, (std::vector<int>{under}));
        // Scrolled on by a row: the tile out from under the pointer exits, the next enters.
        log.clear();
        scroll->contentView()->scrollToPoint({0, y + 20});
        clock.advance(0);
        const int next = under + (y + 20 <= 3900 ? 10 : 0);
        if (next != under) EXPECT_EQ(log, (std::vector<int>{-1000 - under, 1000 + next}));
        t::movePointer(*window, {300, 300}); // out of the window: leaves the tile
        clock.advance(0);
    }
    window.reset();
    clock.advance(0);
}

} // namespace
