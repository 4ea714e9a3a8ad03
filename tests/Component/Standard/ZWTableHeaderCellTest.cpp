// The skinned header cell: background widths (narrow, wide, the last column to the visible
// edge, also scrolled), the separator strip, the title rect, measured and kept sizes.
#include "Component/Standard/ZWTableHeaderCell.h"
#include "../../support/RenderHelpers.h"
#include "platform/ScrollView.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

using namespace platform;
namespace t = platform::testing;

namespace {

struct Strip : View {
    using View::View;
    bool isFlipped() const override { return true; }
};

struct Drawn {
    std::vector<t::DrawCall> images, texts;
};

// Makes the recorder the current graphics for this one call only. Images and texts are returned as
// separate lists, so the order within each list is kept but not the order between them.
Drawn draw(ZWTableHeaderCell& cell, Rect frame, View& view) {
    t::RecordingGraphics g;
    Graphics::CurrentGuard guard(&g);
    cell.drawWithFrame(frame, view);
    return {g.calls(t::DrawOp::DrawImage), g.calls(t::DrawOp::DrawTextInRect)};
}

} // namespace

TEST(ZWTableHeaderCell, BackgroundsSeparatorAndTitleWhereTheyBelong) {
    auto narrowBg = zwtest::solidImage(4, 20, Color(0.8, 0.8, 0.9));
    auto wideBg = zwtest::solidImage(40, 20, Color(0.8, 0.8, 0.9));
    auto sep = zwtest::solidImage(2, 20, Color(0.3, 0.3, 0.3));
    // A header strip 600 wide seen through a 300-wide clip view.
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 20});
    auto strip = std::make_shared<Strip>(Rect{0, 0, 600, 20});
    scroll->setDocumentView(strip);
    const Rect frame{200, 0, 80, 20};
    // The cell spans 200..280. Less the 2-wide separator it leaves 78 for a narrow background. A
    // wide one in the last column runs to the visible edge: 300 - 200 = 100, or 350 - 200 = 150
    // when scrolled by 50.
    struct Case {
        const char* name;
        ImagePtr bg;
        bool last;
        double scrolledX;
        Rect want;
    } cases[] = {
        {"narrow stretches over the cell less the separator", narrowBg, false, 0, {200, 0, 78, 20}},
        {"wide covers the cell", wideBg, false, 0, {200, 0, 80, 20}},
        {"the last column reaches the visible edge", wideBg, true, 0, {200, 0, 100, 20}},
        {"also scrolled", wideBg, true, 50, {200, 0, 150, 20}},
        {"a narrow last column does not", narrowBg, true, 0, {200, 0, 78, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZWTableHeaderCell cell("Name");
        cell.setBgImage(c.bg);
        cell.setSepImage(sep);
        cell.setIsLast(c.last);
        // All rows share one scroll view, so each sets its own offset before drawing; otherwise
        // the row after the scrolled one would inherit its 50.
        scroll->contentView()->scrollToPoint({c.scrolledX, 0});
        Drawn d = draw(cell, frame, *strip);
        ASSERT_EQ(d.images.size(), 2u);
        EXPECT_EQ(d.images[0].image, c.bg.get());
        EXPECT_EQ(d.images[0].rect, c.want);
        EXPECT_EQ(d.images[0].operation, CompositingOperation::SourceOver);
        EXPECT_EQ(d.images[1].image, sep.get());
        // The separator stays at the cell's own right end, 200 + 80 - 2 = 278, even when the
        // background runs on past it.
        EXPECT_EQ(d.images[1].rect, (Rect{278, 0, 2, 20}));
        EXPECT_EQ(d.images[1].sourceRect, (Rect{0, 0, 2, 20}));
        ASSERT_EQ(d.texts.size(), 1u);
        // Measured with the cell's own attributes, so the expected height holds whatever font is
        // in use. The title starts 5 inside the cell and is centred in its height of 20.
        const Size ts = sizeWithAttributes("Name", cell.normalFontAttributes());
        EXPECT_EQ(d.texts[0].rect, (Rect{205, (20 - ts.height) / 2, 78, ts.height}));
        EXPECT_EQ(d.texts[0].attributes.color, Color::black());
        // Shared images keep their own flipped flag.
        EXPECT_FALSE(c.bg->isFlipped());
    }
}

TEST(ZWTableHeaderCell, SizesMeasuredByTextCellsKeptByPlainOnesAndCopied) {
    auto bg = zwtest::solidImage(40, 20, Color(0.8, 0.8, 0.9));
    auto sep = zwtest::solidImage(2, 20, Color(0.3, 0.3, 0.3));
    Strip strip(Rect{0, 0, 300, 20});

    ZWTableHeaderCell plain; // keeps zero sizes
    plain.setBgImage(bg);
    plain.setSepImage(sep);
    EXPECT_FALSE(plain.isGetSize());
    EXPECT_EQ(plain.bgImgSize(), Size{});
    // The background is then stretched over the whole cell; the separator strip is empty.
    Drawn d = draw(plain, {0, 0, 80, 20}, strip);
    // A kept separator size of zero means that no strip is drawn and nothing is taken off the
    // background, which is 80 wide instead of 78.
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_EQ(d.images[0].rect, (Rect{0, 0, 80, 20}));

    ZWTableHeaderCell titled("Size");
    EXPECT_TRUE(titled.isGetSize());
    titled.setBgImage(bg);
    titled.setSepImage(sep);
    EXPECT_EQ(titled.bgImgSize(), (Size{40, 20}));
    EXPECT_EQ(titled.sepImgSize(), (Size{2, 20}));
    titled.setTextColor(Color(1, 0, 0));
    titled.setIsLast(true);

    auto copy = titled.copy();
    // The copy does not measure, so its sizes must have been carried over from the original,
    // together with the shared image, the colour and the last flag.
    EXPECT_FALSE(copy->isGetSize());
    EXPECT_EQ(copy->bgImgSize(), (Size{40, 20}));
    EXPECT_EQ(copy->sepImgSize(), (Size{2, 20}));
    EXPECT_EQ(copy->bgImage(), bg);
    EXPECT_EQ(copy->textColor(), Color(1, 0, 0));
    EXPECT_TRUE(copy->isLast());
    EXPECT_EQ(copy->title(), "Size");

    // Taking the separator away clears its size: no gap is left for it.
    titled.setSepImage(nullptr);
    EXPECT_EQ(titled.sepImgSize(), Size{});
    d = draw(titled, {0, 0, 80, 20}, strip);
    ASSERT_EQ(d.images.size(), 1u);
    // This strip is in no scroll view, so the visible edge is its own width, 300.
    EXPECT_EQ(d.images[0].rect, (Rect{0, 0, 300, 20})); // last: to the visible edge
}
