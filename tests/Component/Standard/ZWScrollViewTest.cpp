// Synchronised scroll views: the following arithmetic (proportional and point for point,
// in the precision it is computed in), weak links, and one move per view per scroll.
#include "Component/Standard/ZWScrollView.h"
#include "../../support/RenderHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace platform;

namespace {

struct FlippedDoc : View {
    using View::View;
    bool isFlipped() const override { return true; }
};

// A scroll view of size `shown` over a flipped document of size `doc`.
std::shared_ptr<ZWScrollView> pane(Size shown, Size doc) {
    auto s = std::make_shared<ZWScrollView>(Rect{{0, 0}, shown});
    s->setDocumentView(std::make_shared<FlippedDoc>(Rect{{0, 0}, doc}));
    return s;
}

Point origin(const ZWScrollView& s) {
    return s.contentView()->bounds().origin;
}

void scrollTo(ZWScrollView& s, Point p) {
    s.contentView()->scrollToPoint(p);
}

} // namespace

TEST(ZWScrollView, FollowsVerticallyAsComputedInSinglePrecision) {
    struct Case {
        const char* name;
        double leaderDoc, followerDoc;
        float noUserHeight, startY;
        bool ratio;
        double leaderY, want;
    } cases[] = {
        {"proportional example", 1000, 600, 200, 10, true, 400, 310},
        // 105 / 1000 × 600 is 62.999996 in floats (63 in doubles): truncated to 62.
        {"float truncates below", 1000, 600, 0, 0, true, 105, 62},
        // 205 / 1000 × 600 is 123 in floats (122.99999999999999 in doubles).
        {"float reaches the whole", 1000, 600, 0, 0, true, 205, 123},
        {"point for point", 1000, 2000, 0, 0, false, 123, 123},
        {"startY is added before truncating", 1000, 2000, 0, 10.7f, false, 20, 30},
        {"a fractional leader truncates", 1000, 2000, 0, 0.5f, false, 20.25, 20},
        {"the follower's end limits", 1000, 300, 0, 0, false, 500, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto leader = pane({200, 100}, {200, c.leaderDoc});
        auto follower = pane({200, 100}, {200, c.followerDoc});
        leader->setNoUserHeight(c.noUserHeight);
        follower->setStartY(c.startY);
        follower->setIsUseRatio(c.ratio);
        follower->setVerSynchronizedScrollView(leader);
        EXPECT_TRUE(follower->verSynchronized());
        scrollTo(*leader, {0, c.leaderY});
        EXPECT_EQ(origin(*follower), (Point{0, c.want}));
    }
}

TEST(ZWScrollView, ZeroDenominatorsAndHugeQuotientsMoveNothingOrSaturate) {
    // The followed document's height equals its noUserHeight: nothing moves.
    auto leader = pane({200, 100}, {200, 1000});
    auto follower = pane({200, 100}, {200, 1000});
    follower->setIsUseRatio(true);
    follower->setVerSynchronizedScrollView(leader);
    scrollTo(*follower, {0, 50});
    leader->setNoUserHeight(1000);
    scrollTo(*leader, {0, 300});
    EXPECT_EQ(origin(*follower), (Point{0, 50}));
    // A quotient past every int: the conversion saturates and the clip keeps it in range.
    leader->setNoUserHeight(1000 - 1e-3f);
    scrollTo(*leader, {0, 600});
    EXPECT_EQ(origin(*follower), (Point{0, 900}));
    // An infinite offset: nothing moves.
    follower->setIsUseRatio(false);
    follower->setStartY(std::numeric_limits<float>::infinity());
    scrollTo(*leader, {0, 100});
    EXPECT_EQ(origin(*follower), (Point{0, 900}));

    // Horizontally, a followed document of zero width moves nothing.
    auto empty = std::make_shared<ZWScrollView>(Rect{0, 0, 0, 0});
    auto strip = pane({100, 20}, {1000, 20});
    strip->setIsUseRatio(true);
    strip->setHarSynchronizedScrollView(empty);
    strip->harSynchronizedViewContentBoundsDidChange(*empty->contentView());
    EXPECT_EQ(origin(*strip), (Point{0, 0}));
}

TEST(ZWScrollView, FollowsHorizontallyWithThisClipsWidth) {
    auto wide = pane({200, 100}, {1200, 100});
    auto header = pane({100, 20}, {1200, 20});
    header->setHarSynchronizedScrollView(wide);
    EXPECT_TRUE(header->harSynchronized());
    scrollTo(*wide, {333.5, 0});
    EXPECT_EQ(origin(*header), (Point{333.5, 0})); // point for point, not truncated
    header->setIsUseRatio(true);
    scrollTo(*wide, {600, 0});
    // 600 × (100 / 1200) = 50, the header's own clip width over the wide document's.
    EXPECT_EQ(origin(*header), (Point{50, 0}));
    // The vertical position is left alone.
    EXPECT_EQ(origin(*header).y, 0);
}

TEST(ZWScrollView, LinksAreWeakAndEndCleanly) {
    auto leader = pane({200, 100}, {200, 1000});
    auto follower = pane({200, 100}, {200, 1000});
    follower->setVerSynchronizedScrollView(leader);
    EXPECT_EQ(follower->verSynchronizedScrollView(), leader);
    // nil only removes the link.
    follower->setVerSynchronizedScrollView(nullptr);
    EXPECT_EQ(follower->verSynchronizedScrollView(), nullptr);
    scrollTo(*leader, {0, 300});
    EXPECT_EQ(origin(*follower), (Point{0, 0}));

    // A gone leader: the follower is relinked and released without touching it.
    follower->setVerSynchronizedScrollView(leader);
    follower->setHarSynchronizedScrollView(leader);
    leader.reset();
    EXPECT_EQ(follower->verSynchronizedScrollView(), nullptr);
    auto other = pane({200, 100}, {200, 1000});
    follower->setVerSynchronizedScrollView(other);
    scrollTo(*other, {0, 40});
    EXPECT_EQ(origin(*follower).y, 40);
    follower.reset();
    scrollTo(*other, {0, 80}); // the gone follower is not called
}

TEST(ZWScrollView, OneScrollMovesEachLinkedViewOnceAndNeverItsStart) {
    // Following each other with an offset used to chase to the document's end.
    auto a = pane({200, 100}, {200, 1000});
    auto b = pane({200, 100}, {200, 1000});
    a->setVerSynchronizedScrollView(b);
    b->setVerSynchronizedScrollView(a);
    a->setStartY(10);
    b->setStartY(10);
    scrollTo(*a, {0, 100});
    EXPECT_EQ(origin(*a).y, 100);
    EXPECT_EQ(origin(*b).y, 110);
    const int64_t reflects = a->reflectCount();
    scrollTo(*b, {0, 200});
    EXPECT_EQ(origin(*a).y, 210);
    EXPECT_EQ(origin(*b).y, 200);
    EXPECT_EQ(a->reflectCount(), reflects + 1);

    // Following oneself moves nothing.
    auto self = pane({200, 100}, {200, 1000});
    self->setStartY(5);
    self->setVerSynchronizedScrollView(self);
    scrollTo(*self, {0, 50});
    EXPECT_EQ(origin(*self).y, 50);

    // A chain a → c → d moves each once; a position that does not change reflects nothing.
    auto c = pane({200, 100}, {200, 1000});
    auto d = pane({200, 100}, {200, 1000});
    c->setVerSynchronizedScrollView(a);
    d->setVerSynchronizedScrollView(c);
    scrollTo(*a, {0, 300});
    EXPECT_EQ(origin(*c).y, 300);
    EXPECT_EQ(origin(*d).y, 300);
    const int64_t dReflects = d->reflectCount();
    c->verSynchronizedViewContentBoundsDidChange(*a->contentView());
    EXPECT_EQ(d->reflectCount(), dReflects);
}

TEST(ZWScrollView, TheBackgroundFillsUnderTheBorder) {
    auto s = pane({40, 40}, {10, 10});
    s->setBorderType(BorderType::LineBorder);
    s->setBackgroundColor(Color(0, 0, 1));
    auto img = s->renderToImage(false);
    ASSERT_NE(img, nullptr);
    zwtest::expectColour(img->pixelAt(30, 30).value_or(Color{}), Color(0, 0, 1), "background");
    EXPECT_LT(img->pixelAt(0, 20)->blue, 0.9); // the border line is drawn over it
    s->setDrawsBackground(false);
    img = s->renderToImage(false);
    EXPECT_LT(img->pixelAt(30, 30).value_or(Color{}).alpha, 0.5);
}
