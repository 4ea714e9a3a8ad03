// Cells: what a press hits (content, editable text, a tracking button), the size a cell needs,
// copies made through the base class (they keep their kind), and titles shortened as the line-break
// mode says.
#include "platform/Cell.h"
#include "platform/ButtonCell.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/TextFieldCell.h"
#include "platform/View.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
namespace t = platform::testing;

namespace {

Event pressAt(Point p) {
    Event e;
    e.type = EventType::LeftMouseDown;
    e.locationInWindow = p;
    return e;
}

} // namespace

TEST(Cell, HitsAreContentInsideTheFrameAndEditableTextOnlyForSelectableText) {
    View view(Rect{0, 0, 200, 100}); // no window: window and view coordinates agree
    const Rect frame{10, 10, 80, 20};
    Cell plain("title");
    TextFieldCell selectable("text"), fixed("text");
    fixed.setEditable(false);
    fixed.setSelectable(false);
    ButtonCell button("OK"), disabled("OK");
    disabled.setEnabled(false);
    struct Case {
        const char* what;
        const Cell& cell;
        Point p;
        uint32_t want;
    } cases[] = {
        {"plain inside", plain, {20, 20}, kCellHitContentArea},
        {"plain outside", plain, {95, 20}, kCellHitNone},
        {"text inside", selectable, {20, 20}, kCellHitContentArea | kCellHitEditableTextArea},
        {"text outside", selectable, {20, 31}, kCellHitNone},
        {"fixed text inside", fixed, {20, 20}, kCellHitContentArea},
        {"button inside", button, {20, 20}, kCellHitContentArea | kCellHitTrackableArea},
        {"button outside", button, {5, 20}, kCellHitNone},
        {"disabled button", disabled, {20, 20}, kCellHitContentArea},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cell.hitTestForEvent(pressAt(c.p), frame, view), c.want) << c.what;
}

TEST(Cell, SizesHoldTheTitleTheImageAndTheTextInsets) {
    Cell plain("Holiday");
    const Size title = plain.titleSize();
    EXPECT_EQ(plain.cellSize(), title);
    plain.setImage(Image::create(30, 40));
    EXPECT_EQ(plain.cellSize(), (Size{title.width + 30, 40}));

    TextFieldCell text("Holiday");
    const Size line = sizeWithAttributes("Holiday", TextAttributes{text.font()});
    EXPECT_EQ(text.cellSize(), (Size{line.width + 2 * TextFieldCell::kTextInset, line.height}));
    text.setBordered(true);
    EXPECT_EQ(text.cellSize(),
              (Size{line.width + 2 * (TextFieldCell::kTextInset + 1), line.height + 2}));
}

TEST(Cell, CopiesThroughTheBaseKeepTheirKindValueAndLook) {
    View view;
    auto icon = Image::create(4, 4);
    TextFieldCell text("42 apples");
    text.setAlignment(TextAlignment::Right);
    text.setLineBreakMode(LineBreakMode::TruncatingMiddle);
    text.setTextColor(Color{1, 0, 0});
    text.setBordered(true);
    text.setEditable(false);
    text.setImage(icon);
    text.setControlView(&view);
    const Cell& asCell = text;
    std::unique_ptr<Cell> copy = asCell.copy();
    auto* copied = dynamic_cast<TextFieldCell*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->stringValue(), "42 apples");
    EXPECT_EQ(copied->intValue(), 42);
    EXPECT_EQ(copied->alignment(), TextAlignment::Right);
    EXPECT_EQ(copied->lineBreakMode(), LineBreakMode::TruncatingMiddle);
    EXPECT_EQ(copied->textColor(), (Color{1, 0, 0}));
    EXPECT_TRUE(copied->isBordered());
    EXPECT_FALSE(copied->isEditable());
    EXPECT_EQ(copied->image(), icon); // shared
    EXPECT_EQ(copied->controlView(), &view);
    // The copy is its own: changing it leaves the original alone.
    copied->setStringValue("pears");
    EXPECT_EQ(text.stringValue(), "42 apples");

    Cell plain("title");
    plain.setState(CellStateValue::On);
    auto plainCopy = plain.copy();
    EXPECT_EQ(plainCopy->title(), "title");
    EXPECT_EQ(plainCopy->state(), CellStateValue::On);
}

TEST(Cell, TheTitleIsShortenedOnlyByTheTruncatingModes) {
    View view;
    const std::string title = "A title far too long for forty points";
    struct Case {
        LineBreakMode mode;
        bool shortened;
    } cases[] = {
        {LineBreakMode::Clipping, false},
        {LineBreakMode::WordWrapping, false},
        {LineBreakMode::TruncatingTail, true},
        {LineBreakMode::TruncatingHead, true},
        {LineBreakMode(99), false}, // a code outside the classic ones clips
    };
    for (const Case& c : cases) {
        Cell cell(title);
        cell.setLineBreakMode(c.mode);
        t::RecordingGraphics g;
        Graphics::CurrentGuard guard(&g);
        cell.drawWithFrame({0, 0, 40, 20}, view);
        auto texts = g.calls(t::DrawOp::DrawTextInRect);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text != title, c.shortened) << int(c.mode);
        if (c.mode == LineBreakMode::TruncatingTail)
            EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - 3), "\u2026");
    }
}
