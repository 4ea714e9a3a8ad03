// The icon-and-text cell: its rects with and without an icon, where the icon lands in
// flipped and unflipped views (drawn and hit), the text rect and colour, and copies.
#include "Component/Standard/ZWImageAndTextCell.h"
#include "../../support/RenderHelpers.h"
#include "platform/FieldEditor.h"
#include "platform/Graphics.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace platform;
namespace t = platform::testing;

namespace {

// A view that draws one cell over its bounds.
struct CellView : View {
    // The cell is held by reference, so it must outlive the view. The orientation is a parameter
    // so that one test can draw the same cell both ways up.
    CellView(Rect frame, bool flipped, ZWImageAndTextCell& cell)
        : View(frame), m_flipped(flipped), m_cell(cell) {}
    bool isFlipped() const override { return m_flipped; }
    void drawRect(Rect) override {
        // White goes down first, so that pixels the cell leaves alone have a known colour to
        // compare with.
        setColor(Color::white());
        rectFill(bounds());
        m_cell.drawWithFrame(bounds(), *this);
    }
    bool m_flipped;
    ZWImageAndTextCell& m_cell;
};

// Makes a press from a point in the view's own coordinates. Events carry window coordinates, so
// the point is converted here and the hit test has to convert it back.
Event pressAt(const View& v, Point local) {
    Event e;
    e.type = EventType::LeftMouseDown;
    e.locationInWindow = v.convertPointToView(local, nullptr);
    return e;
}

} // namespace

TEST(ZWImageAndTextCell, RectsAndSizeWithAndWithoutAnIcon) {
    ZWImageAndTextCell cell("Holiday");
    EXPECT_EQ(cell.lineBreakMode(), LineBreakMode::TruncatingTail);
    EXPECT_TRUE(cell.isSelectable());
    EXPECT_EQ(cell.alignment(), TextAlignment::Center);
    const Rect b{10, 40, 200, 20};
    // Measured with the cell's own attributes, so the expected widths hold whatever font the
    // platform supplies.
    const Size text = sizeWithAttributes("Holiday", cell.addColorToAtr());

    EXPECT_EQ(cell.imageRectForBounds(b), Rect{});
    // Without an icon this is empty although the cell has text. textFrame is the one that gives a
    // usable rect in both states.
    EXPECT_EQ(cell.titleRectForBounds(b), Rect{});
    // The text cell's size (the text and its insets), 3 + the icon's width wider.
    const double inset = 2 * TextFieldCell::kTextInset;
    EXPECT_DOUBLE_EQ(cell.cellSize().width, text.width + inset + 3);
    EXPECT_EQ(cell.textFrame(b), (Rect{13, 40, 197, 20}));

    cell.setImage(zwtest::solidImage(16, 15, Color(1, 0, 0)));
    EXPECT_EQ(cell.imageRectForBounds(b), (Rect{13, 40 + 3, 16, 15})); // ceil(5 / 2)
    // The text starts after the inset and the icon, 10 + 3 + 16 = 29, and loses the same 19 points
    // of width, 200 - 19 = 181.
    EXPECT_EQ(cell.titleRectForBounds(b), (Rect{29, 40, 181, 20}));
    EXPECT_DOUBLE_EQ(cell.cellSize().width, text.width + inset + 19);
    EXPECT_EQ(cell.textFrame(b), (Rect{29, 40, 181, 20}));
}

TEST(ZWImageAndTextCell, TheIconLandsWhereItIsHitInFlippedAndUnflippedViews) {
    ZWImageAndTextCell cell("x");
    cell.setImage(zwtest::solidImage(16, 16, Color(1, 0, 0)));
    const Rect frame{0, 0, 100, 20};
    // Composite points: the lower-left corner, y = ceil(36 / 2) flipped, ceil(4 / 2) not.
    EXPECT_EQ(cell.imageCompositePoint(frame, true), (Point{3, 18}));
    EXPECT_EQ(cell.imageCompositePoint(frame, false), (Point{3, 2}));
    // In a flipped view the icon extends upwards from its composite point, 18 - 16 = 2. The 4
    // points left over are even, so both orientations cover the same rows.
    EXPECT_EQ(cell.imageCoveredRect(frame, true), (Rect{3, 2, 16, 16}));
    EXPECT_EQ(cell.imageCoveredRect(frame, false), (Rect{3, 2, 16, 16}));

    for (bool flipped : {true, false}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        auto view = std::make_shared<CellView>(frame, flipped, cell);
        auto img = view->renderToImage(false);
        ASSERT_NE(img, nullptr);
        // Image rows from the top: the icon covers rows 2..17 and columns 3..18.
        zwtest::expectColour(*img->pixelAt(4, 3), Color(1, 0, 0), "icon top");
        // Row 17 and column 18 are the last ones covered, so an icon one pixel too small or
        // shifted up or left would fail here.
        zwtest::expectColour(*img->pixelAt(18, 17), Color(1, 0, 0), "icon bottom");
        zwtest::expectColour(*img->pixelAt(4, 1), Color::white(), "above the icon");
        zwtest::expectColour(*img->pixelAt(4, 18), Color::white(), "below the icon");

        // The hit test asks the rect the icon covers, in the view's own coordinates.
        struct Probe {
            Point p;
            uint32_t want;
        } probes[] = {
            {{10, flipped ? 3.0 : 17.0}, 1}, // on the icon, near its visual top
            {{10, flipped ? 17.5 : 2.5}, 1}, // near its visual bottom
            {{60, 10}, 3},                   // on the text: content and editable text
            {{10, flipped ? 19.5 : 0.5}, 3}, // under the icon, still in the cell
            {{150, 10}, 0},                  // outside the cell
        };
        for (const Probe& pr : probes) {
            SCOPED_TRACE(::testing::Message() << pr.p.x << "," << pr.p.y);
            // The same visual spot has a different y in each orientation: 3 from the top is 17
            // from the bottom. A hit test that ignored the flip would still pass near the icon's
            // middle, which is why the probes sit close to its edges.
            EXPECT_EQ(cell.hitTestForEvent(pressAt(*view, pr.p), frame, *view), pr.want);
        }
    }
}

TEST(ZWImageAndTextCell, TextRectBackgroundSliceAndColourOverride) {
    ZWImageAndTextCell cell("Report");
    cell.setTextColor(Color(0, 0.5, 0));
    cell.setDrawsBackground(true);
    cell.setBackgroundColor(Color(0, 0, 1));
    auto icon = zwtest::solidImage(16, 16, Color(1, 0, 0));
    const Rect frame{0, 0, 120, 20};
    const auto attrs = cell.addColorToAtr();
    // This local has the name of the namespace alias, but t::RecordingGraphics below still
    // compiles: a name before :: is looked up among namespaces and types only, so the variable is
    // passed over.
    const Size t = sizeWithAttributes("Report", attrs);
    struct Case {
        const char* name;
        bool withIcon;
        std::optional<Color> obs;
        Rect text;
        Color colour;
    } cases[] = {
        // R = F without an icon: (6, centred, 117, 20), 3 points past the cell's edge.
        {"no icon", false, std::nullopt, {6, (20 - t.height) / 2, 117, 20}, Color(0, 0.5, 0)},
        // R = F less 19: (25, centred, 98, 20).
        {"icon", true, std::nullopt, {25, (20 - t.height) / 2, 98, 20}, Color(0, 0.5, 0)},
        {"colour override",
         true,
         Color(1, 0, 1),
         {25, (20 - t.height) / 2, 98, 20},
         Color(1, 0, 1)},
    };
    struct Host : View {
        bool isFlipped() const override { return true; }
    } host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One cell serves all the cases, so both the icon and the override are set each time, null
        // and empty included; otherwise a case would inherit them from the one before.
        cell.setImage(c.withIcon ? icon : nullptr);
        cell.setFontObsColor(c.obs);
        t::RecordingGraphics g;
        // Makes the recorder the current graphics for this round. It is declared after g and so
        // ends first, before the recorder it points to is destroyed.
        Graphics::CurrentGuard guard(&g);
        cell.drawWithFrame(frame, host);
        auto texts = g.calls(t::DrawOp::DrawTextInRect);
        ASSERT_EQ(texts.size(), 1u);
        // The text starts 6 points into R and is 3 points narrower than it. With the icon R is
        // (19, 0, 101, 20), giving x = 25 and a width of 98, so the text ends at 123 as it does
        // without one.
        EXPECT_EQ(texts[0].rect, c.text);
        EXPECT_EQ(texts[0].attributes.color, c.colour);
        auto fills = g.calls(t::DrawOp::FillRect);
        auto images = g.calls(t::DrawOp::DrawImage);
        if (c.withIcon) {
            ASSERT_EQ(fills.size(), 1u); // the icon slice only
            // The slice is the inset plus the icon's width, 3 + 16 = 19, at the full height of the
            // cell.
            EXPECT_EQ(fills[0].rect, (Rect{0, 0, 19, 20}));
            EXPECT_EQ(fills[0].color, Color(0, 0, 1));
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0].image, icon.get());
            EXPECT_EQ(images[0].operation, CompositingOperation::SourceOver);
        } else {
            // No fill here even though drawsBackground is on: with no icon there is no slice to
            // paint.
            EXPECT_TRUE(fills.empty());
            EXPECT_TRUE(images.empty());
        }
    }
}

TEST(ZWImageAndTextCell, CopiesShareTheIconAndKeepTheLook) {
    ZWImageAndTextCell cell("Notes");
    auto icon = zwtest::solidImage(8, 8, Color(1, 0, 0));
    cell.setImage(icon);
    cell.setFontObsColor(Color(1, 0, 1));
    cell.setAlignment(TextAlignment::Left);
    auto copy = cell.copy();
    EXPECT_EQ(copy->image(), icon);
    EXPECT_EQ(copy->fontObsColor(), Color(1, 0, 1));
    EXPECT_EQ(copy->stringValue(), "Notes");
    EXPECT_EQ(copy->alignment(), TextAlignment::Left);
    // Taking the icon from the original must not reach the copy, which shares the image but not
    // the cell's state.
    cell.setImage(nullptr);
    EXPECT_EQ(copy->image(), icon); // its own reference
    // Copied through the base class it stays an icon-and-text cell.
    std::unique_ptr<platform::Cell> again = static_cast<const platform::Cell&>(*copy).copy();
    // A copy made by the base class alone would lose the icon and the override, and this cast
    // would give null.
    auto* same = dynamic_cast<ZWImageAndTextCell*>(again.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->image(), icon);
    EXPECT_EQ(same->fontObsColor(), Color(1, 0, 1));
}

TEST(ZWImageAndTextCell, ATableEditsAnIconAndTextColumnBesideTheIcon) {
    struct Names : TableViewDataSource {
        int64_t numberOfRowsInTableView(TableView&) override { return 5; }
        Value objectValueForTableColumn(TableView&, TableColumn&, int64_t row) override {
            return "name " + std::to_string(row);
        }
    };
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 200}, 0);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 200});
    auto table = std::make_shared<TableView>();
    auto column = std::make_shared<TableColumn>("name");
    column->setWidth(200);
    auto cell = std::make_unique<ZWImageAndTextCell>();
    cell->setImage(zwtest::solidImage(16, 16, Color(1, 0, 0)));
    column->setDataCell(std::move(cell));
    table->addTableColumn(column);
    // Kept in a local so that the data source lives as long as the table is asking it for values.
    auto names = std::make_shared<Names>();
    table->setDataSource(names);
    scroll->setDocumentView(table);
    window->contentView()->addSubview(scroll);
    window->makeKeyAndOrderFront();
    // Column 0, row 2, so the editor must hold the data source's "name 2" and not the cell's own
    // text, which was never set.
    ASSERT_TRUE(table->editColumn(0, 2));
    FieldEditor* editor = window->fieldEditor(false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->string(), "name 2");
    // Right of the 3-point inset and the 16-point icon, inside the cell.
    const Rect frame = table->frameOfCellAtColumn(0, 2);
    EXPECT_GE(editor->frame().x(), frame.x() + 3 + 16);
    EXPECT_TRUE(frame.contains(editor->frame()));
}

TEST(ZWImageAndTextCell, EditingPlacesTheWindowsFieldEditorRightOfTheIcon) {
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 40}, 0);
    struct Host : View, FieldEditorDelegate {
        using View::View;
        bool isFlipped() const override { return true; }
    };
    // The host is both the view being edited in and the editor's delegate, and is passed as each
    // of them below.
    auto host = std::make_shared<Host>(Rect{0, 0, 200, 40});
    window->contentView()->addSubview(host);
    window->makeKeyAndOrderFront();
    ZWImageAndTextCell cell("Draft");
    // Set explicitly, as this cell is edited directly and not through a table.
    cell.setEditable(true);
    FieldEditor* editor = window->fieldEditor(true);
    ASSERT_NE(editor, nullptr);
    for (bool withIcon : {false, true}) {
        SCOPED_TRACE(withIcon ? "icon" : "no icon");
        cell.setImage(withIcon ? zwtest::solidImage(16, 16, Color(1, 0, 0)) : nullptr);
        const Rect frame{10, 10, 150, 20};
        ASSERT_TRUE(cell.editWithFrame(frame, *host, *editor, host.get(), nullptr));
        // The text field's own text rect inside the frame less 3 + the icon's width.
        const Rect want = cell.TextFieldCell::titleRectForBounds(cell.textFrame(frame));
        EXPECT_EQ(editor->frame(), want);
        EXPECT_GE(editor->frame().x(), withIcon ? 29 : 13);
        EXPECT_EQ(editor->string(), "Draft");
        // Ends this round's session, since the next one reuses the same editor with a different
        // icon state.
        cell.endEditing(*editor);
    }
}
