// Labels and image views: truncation and wrapping, fitting sizes, placement by alignment,
// what they draw in a headless render, and clicks passing through them.
#include "platform/Label.h"
#include "../support/RenderHelpers.h"
#include "platform/ImageView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;
namespace t = platform::testing;

namespace {

// The three UTF-8 bytes of U+2026, one character. Truncated results are searched for this
// sequence, so three full stops would not match.
const std::string kEllipsis = "\xE2\x80\xA6";

// Steps from lead byte to lead byte and checks that the bytes promised by each are there. This
// looks at the structure alone, which is what breaks when a string is cut inside a character. An
// empty string passes.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // Each shift leaves just the marker bits of a lead byte: 110 is 6, 1110 is 14, 11110 is
        // 30. The first byte of "ü", 0xC3, shifted by 5 gives 6 and so two bytes. A continuation
        // byte such as 0x80 matches none of them and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Zero means that a character starts in the middle, as after a cut at the head. Running
        // past the end means that its last bytes are gone, as after a cut at the tail.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Pixels in the rows/columns of r (image pixels, top-left origin) darker than mid grey.
int inkIn(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    // x1 and y1 are exclusive. A pixel must also be more than half opaque to count, because a
    // clear pixel can have all its colour channels at 0 and would pass for black.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (auto c = img.pixelAt(x, y);
                c && c->alpha > 0.5 && c->red < 0.5 && c->green < 0.5 && c->blue < 0.5)
                ++n;
    return n;
}

TEST(Label, TruncatedTextByMode) {
    const TextAttributes attrs{Font::systemFont(13)};
    const std::string text = "Holiday pictures from the mountains";
    // Measured rather than written as a number, so that full / 2 forces a cut and full + 1 leaves
    // room whatever font the machine supplies.
    const double full = sizeWithAttributes(text, attrs).width;
    struct Case {
        LineBreakMode mode;
        double width;
        const char* startsWith; // nullptr: no check
        const char* endsWith;
    } cases[] = {
        {LineBreakMode::TruncatingTail, full / 2, "Holi", "\xE2\x80\xA6"},
        {LineBreakMode::TruncatingHead, full / 2, "\xE2\x80\xA6", "mountains"},
        {LineBreakMode::TruncatingMiddle, full / 2, "Holi", "ains"},
        {LineBreakMode::TruncatingTail, full + 1, "Holiday", "mountains"},
        {LineBreakMode::Clipping, 10, "Holiday", "mountains"},
        {LineBreakMode::WordWrapping, 10, "Holiday", "mountains"},
        {LineBreakMode::TruncatingTail, 0, "\xE2\x80\xA6", "\xE2\x80\xA6"},
        {LineBreakMode::TruncatingTail, -5, "\xE2\x80\xA6", "\xE2\x80\xA6"},
        {LineBreakMode::TruncatingTail, std::nan(""), "Holiday", "mountains"},
    };
    // The rows fix the edge cases too: Clipping and WordWrapping return the whole text even at
    // width 10, a width of zero or less leaves the ellipsis alone, and a NaN width leaves the text
    // as it is.
    for (const Case& c : cases) {
        std::string got = truncatedText(text, c.width, c.mode, attrs);
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " width " << c.width);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // "starts with".
        EXPECT_EQ(got.rfind(c.startsWith, 0), 0u) << got;
        EXPECT_TRUE(got.size() >= strlen(c.endsWith) &&
                    got.compare(got.size() - strlen(c.endsWith), std::string::npos, c.endsWith) ==
                        0)
            << got;
        // Uncut text has no ellipsis and may be wider than the limit, as in the Clipping row, so
        // the checks below hold for shortened results only.
        if (got == text) continue;
        EXPECT_NE(got.find(kEllipsis), std::string::npos) << got;
        // At widths 0 and -5 the lone ellipsis is wider than the limit, so the bound is asked for
        // positive widths only.
        if (c.width > 0) EXPECT_LE(sizeWithAttributes(got, attrs).width, c.width);
    }
}

TEST(Label, TruncationNeverCutsACharacter) {
    const TextAttributes attrs{Font::systemFont(13)};
    // Mixes characters of one, two ("ü"), three ("東") and four bytes (the emoji), so a cut made by
    // byte count would sooner or later land inside one of them.
    const std::string text = "Grüße aus Köln 東京 \xF0\x9F\x98\x80 und zurück";
    const double full = sizeWithAttributes(text, attrs).width;
    // The widths climb in steps of 3 and stop below the full width, so no result here can be the
    // whole text and each must hold an ellipsis. The small step moves the cut through the
    // characters of the string.
    for (LineBreakMode mode : {LineBreakMode::TruncatingHead, LineBreakMode::TruncatingMiddle,
                               LineBreakMode::TruncatingTail})
        for (double w = 0; w < full; w += 3) {
            std::string got = truncatedText(text, w, mode, attrs);
            ASSERT_TRUE(validUtf8(got)) << "mode " << int(mode) << " width " << w;
            EXPECT_NE(got.find(kEllipsis), std::string::npos);
        }
}

TEST(Label, FittingSizeAndSizeToFit) {
    Label label({10, 20, 0, 0}, "A caption that is long enough to wrap over lines");
    const double line = label.font().lineHeight();
    // The frame is still 0 by 0, yet the natural size of one line comes back: without an argument
    // the frame does not limit the result. With a limit of 50, narrower than the caption, the
    // width is the limit itself.
    const Size one = label.fittingSize();
    EXPECT_NEAR(one.height, line, 0.01);
    EXPECT_EQ(label.fittingSize(50).width, 50);

    label.sizeToFit();
    EXPECT_EQ(label.frame().origin, (Point{10, 20}));
    // The width is rounded up to a whole number. Rounding down could leave the label a fraction
    // too narrow, and the caption would then be shortened, which the next check would notice.
    EXPECT_EQ(label.frame().width(), std::ceil(one.width));
    EXPECT_EQ(label.displayedText(), label.stringValue());

    // No line break mode has been set so far, so this also shows that a label shortens its text by
    // default.
    label.setFrameSize({80, 10});
    EXPECT_NE(label.displayedText().find(kEllipsis), std::string::npos);
    EXPECT_LE(sizeWithAttributes(label.displayedText(), {label.font()}).width, 80);

    // When wrapping, sizeToFit keeps the width of 80 and grows the height instead, here to three
    // lines or more. The 0.5 allows for rounding of the height.
    label.setLineBreakMode(LineBreakMode::WordWrapping);
    label.sizeToFit();
    EXPECT_EQ(label.frame().width(), 80);
    EXPECT_GE(label.frame().height(), 3 * line - 0.5);

    // An empty label still keeps one line's height, so a caption set later fits.
    Label empty;
    EXPECT_NEAR(empty.fittingSize().height, line, 0.01);
    EXPECT_EQ(empty.fittingSize().width, 0);
}

TEST(Label, SettersRedisplayOnlyOnChange) {
    auto label = std::make_shared<Label>(Rect{0, 0, 100, 20}, "one");
    // Clears the flag first, so that what is read afterwards comes from the change alone and not
    // from construction or an earlier setter.
    auto check = [&](const char* what, auto&& change) {
        label->setNeedsDisplay(false);
        change();
        EXPECT_FALSE(label->needsDisplay()) << what << " unchanged";
    };
    check("text", [&] { label->setStringValue("one"); });
    // Black and no background are the values a new label already has, so these two calls change
    // nothing.
    check("colour", [&] { label->setTextColor(Color::black()); });
    check("background", [&] { label->setBackgroundColor(std::nullopt); });
    label->setNeedsDisplay(false);
    // The counterpart to the checks above: setters that never asked for a redisplay would pass all
    // of those, but not this one.
    label->setStringValue("two");
    EXPECT_TRUE(label->needsDisplay());
}

TEST(Label, DrawsBackgroundAndTextWhereItsAlignmentPutsIt) {
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 20}, "Right");
    label->setBackgroundColor(Color(0.2, 0.6, 0.2));
    label->setTextColor(Color(0, 0, 0));
    label->setAlignment(TextAlignment::Right);
    auto img = label->renderToImage(false);
    ASSERT_TRUE(img);
    // Column 5 is far from the right-aligned word, so the bare background shows there. Its green
    // of 0.6 is above the 0.5 limit in inkIn, so the background does not count as ink in the next
    // two checks.
    zwtest::expectColour(*img->pixelAt(5, 10), Color(0.2, 0.6, 0.2), "background left");
    EXPECT_EQ(inkIn(*img, 0, 0, 150, 20), 0);
    EXPECT_GT(inkIn(*img, 150, 0, 200, 20), 10);

    // Clear background: nothing drawn beside the text.
    label->setBackgroundColor(std::nullopt);
    label->setAlignment(TextAlignment::Left);
    img = label->renderToImage(false);
    // Alpha 0 at column 190 shows that neither a background nor the earlier right-aligned text is
    // left in the new image. Since what lies behind shows through, the label must not report
    // itself opaque.
    EXPECT_EQ(img->pixelAt(190, 10)->alpha, 0);
    EXPECT_GT(inkIn(*img, 0, 0, 50, 20), 10);
    EXPECT_FALSE(label->isOpaque());
}

TEST(Label, WrappedTextDrawsLinesBelowEachOther) {
    auto label = std::make_shared<Label>(Rect{0, 0, 60, 0}, "Word word word word word word");
    label->setLineBreakMode(LineBreakMode::WordWrapping);
    // The frame starts with no height; the width of 60 stays and the height comes from the wrapped
    // lines.
    label->sizeToFit();
    auto img = label->renderToImage(false);
    ASSERT_TRUE(img);
    // Drops the fraction, so the bands tested below can drift from the real lines. With a line
    // height of 15.6 the third band starts at row 30 and the third line at 31.2, which still
    // overlap well.
    const int line = int(label->font().lineHeight());
    ASSERT_GE(img->pixelHeight(), 3 * line - 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(inkIn(*img, 0, row * line, 60, (row + 1) * line), 5) << "line " << row;

    // The same text on one line at the same width is cut, with nothing below the first line.
    label->setLineBreakMode(LineBreakMode::TruncatingTail);
    img = label->renderToImage(false);
    // The frame keeps its wrapped height, so there are rows below the first line to look at.
    // Starting at line + 1 leaves out the row that the dropped fraction of the line height may
    // reach into.
    EXPECT_EQ(inkIn(*img, 0, line + 1, 60, img->pixelHeight()), 0);
}

TEST(Label, VerticalAlignmentPlacesTheLineInATallLabel) {
    auto label = std::make_shared<Label>(Rect{0, 0, 80, 60}, "Caption");
    const int line = int(std::ceil(label->font().lineHeight()));
    struct Case {
        Label::VerticalAlignment alignment;
        int inkFrom, inkTo; // rows (from the top) that hold all the ink
    } cases[] = {{Label::VerticalAlignment::Top, 0, line},
                 {Label::VerticalAlignment::Center, (60 - line) / 2, (60 + line) / 2 + 1},
                 {Label::VerticalAlignment::Bottom, 60 - line - 1, 60}};
    // With a line of 16 rows the bands are 0 to 16 for Top, 22 to 39 for Center and 43 to 60 for
    // Bottom. The extra row in the last two takes up rounding.
    for (const Case& c : cases) {
        label->setVerticalAlignment(c.alignment);
        auto img = label->renderToImage(false);
        ASSERT_TRUE(img);
        const int all = inkIn(*img, 0, 0, 80, 60);
        // Needed before the comparison below, since a blank image would have 0 ink inside the band
        // and 0 in total, and would pass.
        EXPECT_GT(all, 10);
        EXPECT_EQ(inkIn(*img, 0, c.inkFrom, 80, c.inkTo), all) << int(c.alignment);
    }
}

// Records the presses that reach it through the responder chain.
class PressRecorder : public View {
public:
    using View::View;
    int presses = 0;
    // Does not call the base class, so a press that arrives here is counted once and goes no
    // further up.
    void mouseDown(const Event&) override { ++presses; }
};

TEST(Label, ClicksOnLabelsAndImageViewsGoUpTheResponderChain) {
    t::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 100}, 0);
    auto holder = std::make_shared<PressRecorder>(Rect{0, 0, 200, 100});
    window->contentView()->addSubview(holder);
    holder->addSubview(std::make_shared<Label>(Rect{10, 10, 80, 20}, "caption"));
    holder->addSubview(std::make_shared<ImageView>(Rect{100, 10, 40, 40},
                                                   zwtest::solidImage(4, 4, Color(1, 0, 0))));
    // The first point lies in the label (x 10 to 90, y 10 to 30), the second in the image view (x
    // 100 to 140, y 10 to 50). Both presses must reach the holder behind them.
    t::click(*window, {20, 20});
    t::click(*window, {120, 30});
    EXPECT_EQ(holder->presses, 2);
    EXPECT_FALSE(Label().acceptsFirstResponder());
    window.reset();
    clock.advance(0);
}

TEST(ImageView, PlacementByScalingAndAlignment) {
    struct Case {
        ImageScaling scaling;
        ImageAlignment alignment;
        // Decides which end of the y axis is the top. Unflipped, y grows upwards and Top gives 50
        // - 10 = 40; flipped, Top gives 0.
        bool flipped;
        Rect expected;
    } cases[] = {
        // A 20×10 image in a 100×50 area.
        {ImageScaling::None, ImageAlignment::Center, false, {40, 20, 20, 10}},
        {ImageScaling::None, ImageAlignment::TopLeft, false, {0, 40, 20, 10}},
        {ImageScaling::None, ImageAlignment::TopLeft, true, {0, 0, 20, 10}},
        {ImageScaling::None, ImageAlignment::BottomRight, false, {80, 0, 20, 10}},
        {ImageScaling::None, ImageAlignment::BottomRight, true, {80, 40, 20, 10}},
        {ImageScaling::None, ImageAlignment::Top, false, {40, 40, 20, 10}},
        {ImageScaling::None, ImageAlignment::Right, true, {80, 20, 20, 10}},
        {ImageScaling::None, ImageAlignment::Left, false, {0, 20, 20, 10}},
        {ImageScaling::None, ImageAlignment::Bottom, true, {40, 40, 20, 10}},
        {ImageScaling::None, ImageAlignment::TopRight, true, {80, 0, 20, 10}},
        {ImageScaling::None, ImageAlignment::BottomLeft, false, {0, 0, 20, 10}},
        // Grown to the height, then pushed to the right; the other axis fills.
        {ImageScaling::ProportionallyUpOrDown, ImageAlignment::Right, false, {0, 0, 100, 50}},
        {ImageScaling::ProportionallyDown, ImageAlignment::Left, false, {0, 20, 20, 10}},
        {ImageScaling::AxesIndependently, ImageAlignment::TopLeft, false, {0, 0, 100, 50}},
    };
    // Centring halves the free space: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. Growing in
    // proportion uses the smaller of 100 / 20 and 50 / 10, both 5, so that image fills the area
    // and its alignment has no effect. ProportionallyDown leaves an image that already fits at its
    // own size.
    for (const Case& c : cases)
        EXPECT_EQ(imageRectForScaling({20, 10}, {0, 0, 100, 50}, c.scaling, c.alignment, c.flipped),
                  c.expected)
            << "scaling " << int(c.scaling) << " alignment " << int(c.alignment) << " flipped "
            << c.flipped;
    // A tall image grown into a wide area sits against the chosen side.
    EXPECT_EQ(imageRectForScaling({10, 10}, {0, 0, 100, 50}, ImageScaling::ProportionallyUpOrDown,
                                  ImageAlignment::Right, false),
              (Rect{50, 0, 50, 50}));
}

TEST(ImageView, DrawsItsImageScaledAndAligned) {
    auto view = std::make_shared<ImageView>(Rect{0, 0, 100, 50});
    EXPECT_TRUE(view->imageRect().isEmpty());
    EXPECT_NE(view->renderToImage(false), nullptr); // nothing to draw is not a failure
    view->setImage(zwtest::solidImage(10, 10, Color(1, 0, 0)));
    view->setImageScaling(ImageScaling::ProportionallyUpOrDown);
    view->setImageAlignment(ImageAlignment::Left);
    // The smaller of 100 / 10 and 50 / 10 is 5, so the image becomes 50 by 50 and leaves the right
    // half of the view clear.
    EXPECT_EQ(view->imageRect(), (Rect{0, 0, 50, 50}));
    auto img = view->renderToImage(false);
    ASSERT_TRUE(img);
    zwtest::expectColour(*img->pixelAt(10, 25), Color(1, 0, 0), "image on the left");
    EXPECT_EQ(img->pixelAt(80, 25)->alpha, 0);

    view->setEnabled(false);
    img = view->renderToImage(false);
    // A disabled view draws its image at half opacity; the tolerance covers rounding in the stored
    // pixel.
    EXPECT_NEAR(img->pixelAt(10, 25)->alpha, 0.5, 0.02);

    // The same image again leaves the view clean.
    view->setNeedsDisplay(false);
    view->setImage(view->image());
    EXPECT_FALSE(view->needsDisplay());
}

// What one draw pass hands the context: the image drawn into the view's rect.
const Image* drawnImage(ImageView& view) {
    t::RecordingGraphics g;
    {
        // Makes the recorder the current context for this block only, so the draw goes to it and
        // the previous context is back before the calls are read.
        Graphics::CurrentGuard guard(&g);
        view.drawRect(view.bounds());
    }
    const auto images = g.calls(t::DrawOp::DrawImage);
    // No draw and more than one draw both give nullptr. The pointer owns nothing and serves to
    // tell one image object from another.
    return images.size() == 1 ? images[0].image : nullptr;
}

TEST(ImageView, AShrunkImageIsResampledOnceAndAgainOnlyWhenItChanges) {
    auto view = std::make_shared<ImageView>(Rect{0, 0, 40, 30});
    // Ten times the view's size in both directions, so drawing it needs a shrunk copy.
    auto large = zwtest::solidImage(400, 300, Color(0, 0, 1));
    view->setImage(large);
    const Image* first = drawnImage(*view);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, large.get()) << "a copy of the pixels the view covers";
    EXPECT_EQ(drawnImage(*view), first) << "kept for the next pass";

    // Changes the pixels in place: the view still holds the same image object, so the object's
    // identity alone cannot tell it that the kept copy is out of date.
    large->setPixel(0, 0, Color(1, 0, 0));
    EXPECT_NE(drawnImage(*view), first) << "new pixels, a new copy";
    view->setFrameSize({80, 60});
    const Image* bigger = drawnImage(*view);
    EXPECT_NE(bigger, large.get());

    // Where the view lies off whole pixels, the copy is moved onto them and drawn one to one.
    t::RecordingGraphics g;
    {
        Graphics::CurrentGuard guard(&g);
        // Puts the view's origin at a fractional position. An image at x = 0 would start at 10.25,
        // so its rect has to move by -0.25 to begin on pixel 10.
        g.concat(AffineTransform{}.translated(10.25, 5.5));
        view->drawRect(view->bounds());
    }
    const auto draws = g.calls(t::DrawOp::DrawImage);
    ASSERT_EQ(draws.size(), 1u);
    const Rect at = draws[0].rect;
    // Width and height equal to the pixel counts mean that the copy is not scaled a second time
    // while it is drawn.
    EXPECT_EQ(at.width(), draws[0].image->pixelWidth());
    EXPECT_EQ(at.height(), draws[0].image->pixelHeight());
    EXPECT_DOUBLE_EQ(at.x() + 10.25, std::round(at.x() + 10.25));
    EXPECT_DOUBLE_EQ(at.maxY() + 5.5, std::round(at.maxY() + 5.5));
    EXPECT_LT(std::abs(at.x() - view->imageRect().x()), 0.5);

    // At 20 by 10 it fits in the 80 by 60 view, so no copy is needed and the original object
    // reaches the context.
    auto small = zwtest::solidImage(20, 10, Color(0, 1, 0));
    view->setImage(small);
    EXPECT_EQ(drawnImage(*view), small.get()) << "not shrunk: the image itself";
    auto img = view->renderToImage(false);
    zwtest::expectColour(img->pixelAt(40, 30).value_or(Color{}), Color(0, 1, 0), "drawn");
}

// A view made anew (a rebuilt grid) draws the copy another view of the same image and size
// made, never one of other pixels, another size or an image freed at the same address.
TEST(ImageView, ViewsShareTheShrunkCopyOfTheSameImageAndSize) {
    auto large = zwtest::solidImage(400, 300, Color(0, 0, 1));
    auto view = std::make_shared<ImageView>(Rect{0, 0, 40, 30});
    view->setImage(large);
    const Image* first = drawnImage(*view);
    ASSERT_NE(first, nullptr);
    // This view has never drawn, so getting the same pointer shows that the copy is found outside
    // the view that made it.
    auto again = std::make_shared<ImageView>(Rect{0, 0, 40, 30});
    again->setImage(large);
    EXPECT_EQ(drawnImage(*again), first) << "one copy for both views";

    auto other = std::make_shared<ImageView>(Rect{0, 0, 20, 15});
    other->setImage(large);
    EXPECT_NE(drawnImage(*other), first) << "another size";

    large->setPixel(0, 0, Color(1, 0, 0));
    auto fresh = std::make_shared<ImageView>(Rect{0, 0, 40, 30});
    // Set after the pixel changed, while the view called again was given the image before. Both
    // must end up with one and the same new copy.
    fresh->setImage(large);
    const Image* repainted = drawnImage(*fresh);
    EXPECT_NE(repainted, first) << "new pixels";
    EXPECT_EQ(drawnImage(*again), repainted) << "the older view takes the new copy too";

    // An image of other pixels that may reuse the freed one's storage.
    large.reset();
    // The views hold the image as well, so they must let go of it too before its storage can be
    // freed and handed out again.
    for (ImageView* v : {view.get(), again.get(), other.get(), fresh.get()})
        v->setImage(nullptr);
    // Has the size of the freed image, so a copy looked up by address and size alone could come
    // out blue instead of green.
    auto green = zwtest::solidImage(400, 300, Color(0, 1, 0));
    view->setImage(green);
    auto img = view->renderToImage(false);
    zwtest::expectColour(img->pixelAt(20, 15).value_or(Color{}), Color(0, 1, 0), "its own pixels");
}

} // namespace
