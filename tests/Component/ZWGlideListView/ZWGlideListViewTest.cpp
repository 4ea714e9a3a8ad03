// The glide list in a window: layout of its tree, clicks, scripted row drags and the tree
// edits their drops make, foreign drags refused, drawing, keyboard, and who owns what.
#include "Component/ZWGlideListView/ZWGlideListView.h"

#include "../../support/RenderHelpers.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace platform;
namespace pt = platform::testing;
namespace gl = ZWGlideListLayout;
using Str = ZWValue<std::string>;

std::string name(const ZWTreeNodePtr& node) {
    auto* s = node ? dynamic_cast<const Str*>(node->nodeData().get()) : nullptr;
    return s ? s->value : "G";
}

// A row that counts how it is drawn and can be given a highlight image.
struct Row : ZWGlideItemView {
    using ZWGlideItemView::hightImage;
    using ZWGlideItemView::setHightImage;
    using ZWGlideItemView::ZWGlideItemView;
};

struct Delegate : ZWGlideListDelegate {
    std::vector<std::string> asked; // node names the rows were made for
    std::vector<Rect> rects;
    ImagePtr preview = zwtest::solidImage(8, 8, Color(1, 0, 0));
    std::shared_ptr<ZWGlideItemView> getGlideItemView(const ZWTreeNodePtr& node,
                                                      Rect rect) override {
        asked.push_back(name(node));
        rects.push_back(rect);
        auto row = View::create<Row>(rect);
        row->setPreviewImage(preview);
        return row;
    }
};

// A 300 × 300 clip (borderless scroll view) at (10, 10) of a window at (100, 100); the
// list is its document view, 300 wide.
struct ZWGlideListTest : ::testing::Test {
    pt::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 500, 400});
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{10, 10, 300, 300});
    std::shared_ptr<ZWGlideListView> list = View::create<ZWGlideListView>(Rect{0, 0, 300, 300});
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();

    void SetUp() override {
        window->contentView()->addSubview(scroll);
        scroll->setDocumentView(list);
        list->setGlideDelegate(delegate);
        window->makeKeyAndOrderFront();
    }
    void TearDown() override {
        if (auto* s = DragSession::current()) s->cancel();
        clock.advance(1);
    }

    // Builds a tree from "A [B C] D" (brackets: a group, expanded) with the bulk API.
    void build(const std::string& shape) {
        std::vector<ZWTreeNodePtr> parents{nullptr};
        std::istringstream in(shape);
        std::string word;
        while (in >> word) {
            size_t opens = 0;
            while (opens < word.size() && word[opens] == '[')
                ++opens;
            for (size_t i = 0; i < opens; ++i) {
                auto g = list->andChildWithData(nullptr, parents.back());
                g->setIsExpand(true);
                parents.push_back(g);
            }
            std::string rest = word.substr(opens);
            size_t closes = 0;
            while (!rest.empty() && rest.back() == ']') {
                rest.pop_back();
                ++closes;
            }
            if (!rest.empty()) list->andChildWithData(Str::make(rest), parents.back());
            for (size_t i = 0; i < closes && parents.size() > 1; ++i)
                parents.pop_back();
        }
        list->layoutSubviews(false);
        clock.advance(1);
    }
    // The tree as build() reads it.
    std::string tree() const {
        std::string out;
        struct Walk {
            static void run(const ZWTreeNodePtr& n, std::string& out) {
                for (const auto& c : n->nodeChildren()) {
                    if (!out.empty() && out.back() != '[') out += ' ';
                    if (c->numberOfChildren() > 0) {
                        out += '[';
                        run(c, out);
                        out += ']';
                    } else {
                        out += name(c);
                    }
                }
            }
        };
        Walk::run(list->rootNode(), out);
        return out;
    }
    // The laid-out rows' names, top to bottom.
    std::string rows() const {
        std::string out;
        for (const auto& r : list->showViewArr())
            out += (out.empty() ? "" : " ") + name(r->dataInfo());
        return out;
    }
    Point win(Point p) const { return list->convertPointToView(p, nullptr); }
    Point centreOf(int row) const {
        Rect f = list->showViewArr()[size_t(row)]->frame();
        return {f.midX(), f.midY()};
    }
    // A list y in the band of a drop position.
    static double bandY(gl::DropPosition at) {
        return at.type == gl::DropType::Onto ? 58.0 * at.index + 31 : 58.0 * at.index + 10;
    }
    // Presses in row `from`, passes the threshold and moves to p (list coordinates).
    void startDrag(int from, Point p) {
        Point start = win(centreOf(from));
        pt::mouseDown(*window, start);
        pt::mouseDragged(*window, start + Point(0, -6));
        pt::mouseDragged(*window, win(p));
        pt::mouseDragged(*window, win(p) + Point(1, 0));
    }
    void dragRow(int from, Point p) {
        startDrag(from, p);
        pt::mouseUp(*window, win(p) + Point(1, 0));
        clock.advance(1);
    }
    // A drag from another program with that pasteboard, moved to p (list coordinates).
    std::shared_ptr<DragSession> foreignDrag(std::shared_ptr<Pasteboard> pasteboard, Point p) {
        auto session = DragSession::beginFromOutside(pasteboard, {0, 0});
        session->moveTo(window->convertPointToScreen(win(p)));
        return session;
    }
};

TEST_F(ZWGlideListTest, RowsAreLaidOutDownFromTheTop) {
    for (const char* s : {"A", "B", "C"})
        list->andChildWithData(Str::make(s));
    clock.advance(1);
    ASSERT_EQ(rows(), "A B C");
    EXPECT_EQ(list->showViewArr()[0]->frame(), Rect(4, 4, 292, 54));
    EXPECT_EQ(list->showViewArr()[1]->frame(), Rect(4, 62, 292, 54));
    EXPECT_EQ(list->showViewArr()[2]->frame(), Rect(4, 120, 292, 54));
    EXPECT_EQ(list->frame().height(), 178);
    // Each addition selects the new row; the delegate made every row.
    EXPECT_TRUE(list->showViewArr()[2]->isSelected());
    EXPECT_TRUE(list->showViewArr()[2]->dataInfo()->isSelected());
    EXPECT_FALSE(list->showViewArr()[0]->isSelected());
    EXPECT_EQ(delegate->asked, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(delegate->rects[0], Rect(4, 0, 292, 54));
    // No data, no row.
    EXPECT_EQ(list->andChildWithData(nullptr), nullptr);
    EXPECT_EQ(list->showViewArr().size(), 3u);
    // Without a delegate the list makes plain rows.
    list->setGlideDelegate(nullptr);
    auto node = list->andChildWithData(Str::make("D"));
    EXPECT_EQ(typeid(*node->itemView()), typeid(ZWGlideItemView));
}

TEST_F(ZWGlideListTest, AGroupFoldsByAClick) {
    build("[A B]");
    ASSERT_EQ(rows(), "G A B");
    EXPECT_EQ(list->showViewArr()[0]->frame(), Rect(4, 4, 292, 54));
    EXPECT_EQ(list->showViewArr()[1]->frame(), Rect(24, 62, 272, 54));
    EXPECT_EQ(list->showViewArr()[2]->frame(), Rect(24, 120, 272, 54));
    EXPECT_EQ(list->frame().height(), 178);
    auto member = list->showViewArr()[1];

    pt::click(*window, win(centreOf(0)));
    clock.advance(1);
    EXPECT_EQ(rows(), "G");
    EXPECT_EQ(list->frame().height(), 178 - 116);
    EXPECT_TRUE(member->isHidden());
    EXPECT_TRUE(list->showViewArr()[0]->isSelected());
    // Hidden rows are never hit.
    EXPECT_EQ(list->getItemFromPoint({100, 80}), nullptr);

    pt::click(*window, win(centreOf(0)));
    clock.advance(1);
    EXPECT_EQ(rows(), "G A B");
    EXPECT_FALSE(member->isHidden());
}

// Folding a group hides its members at every depth, not only the direct ones, and the
// nested group comes back as it was.
TEST_F(ZWGlideListTest, FoldingHidesNestedMembersToo) {
    build("[A [B C]] D");
    ASSERT_EQ(rows(), "G A G B C D");
    auto b = list->showViewArr()[3], c = list->showViewArr()[4];
    pt::click(*window, win(centreOf(0)));
    clock.advance(1);
    EXPECT_EQ(rows(), "G D");
    EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(list->showViewArr()[1]->frame(), Rect(4, 62, 292, 54));
    pt::click(*window, win(centreOf(0)));
    clock.advance(1);
    EXPECT_EQ(rows(), "G A G B C D");
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(b->frame(), Rect(44, 178, 252, 54));
}

// Every drop is a real drag: pressed in a row, moved past the threshold, let go at a band.
TEST_F(ZWGlideListTest, DropsEditTheTree) {
    using gl::DropType;
    struct Case {
        const char* what;
        const char* start;
        int from;
        gl::DropPosition at;
        const char* want;
    };
    const Case cases[] = {
        {"down, in front of a row", "A B C", 0, {2, DropType::Insert}, "B A C"},
        {"up, in front of the first", "A B C", 2, {0, DropType::Insert}, "C A B"},
        {"in front of the next row", "A B C", 0, {1, DropType::Insert}, "A B C"},
        {"in front of itself", "A B C", 1, {1, DropType::Insert}, "A B C"},
        {"onto itself", "A B C", 1, {1, DropType::Onto}, "A B C"},
        {"below the last row", "A B C", 0, {3, DropType::Insert}, "A B C"},
        {"onto a single row groups", "A B C", 0, {1, DropType::Onto}, "[B A] C"},
        {"onto a group joins it", "A [B C] D", 0, {1, DropType::Onto}, "[B C A] D"},
        {"out of a group dissolves it", "A [B C] D", 2, {4, DropType::Insert}, "A C B D"},
        {"into a group in front of a member", "A [B C] D", 4, {3, DropType::Insert}, "A [B D C]"},
        {"a group onto its own member", "[A B] C", 0, {1, DropType::Onto}, "[A B] C"},
        {"a group in front of its member", "[A B] C", 0, {2, DropType::Insert}, "[A B] C"},
        {"onto a member nests a group", "A [B C]", 0, {3, DropType::Onto}, "[B [C A]]"},
        {"a group onto a group", "[A B] [C D]", 0, {3, DropType::Onto}, "[C D [A B]]"},
        {"the last member out empties the group", "[A] B", 1, {2, DropType::Insert}, "A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list = View::create<ZWGlideListView>(Rect{0, 0, 300, 300});
        list->setGlideDelegate(delegate);
        scroll->setDocumentView(list);
        build(c.start);
        dragRow(c.from, {150, bandY(c.at)});
        EXPECT_EQ(tree(), c.want);
        // The rows follow the tree and the dragged row is selected.
        EXPECT_EQ(list->showViewArr().size(), list->subviews().size());
        EXPECT_EQ(list->currDragView(), nullptr);
        EXPECT_FALSE(list->isDraging());
    }
}

TEST_F(ZWGlideListTest, ANewGroupTakesTheTargetsPlaceAndKeepsTheDraggedRowSelected) {
    build("A B C");
    auto a = list->showViewArr()[0];
    delegate->asked.clear();
    delegate->rects.clear();
    dragRow(0, {150, bandY({1, gl::DropType::Onto})});
    ASSERT_EQ(rows(), "G B A C");
    // The group row was asked of the delegate at the target's frame, for a node without data.
    EXPECT_EQ(delegate->asked, std::vector<std::string>{"G"});
    EXPECT_EQ(delegate->rects, std::vector<Rect>{Rect(4, 62, 292, 54)});
    EXPECT_EQ(list->showViewArr()[2], a);
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(list->showViewArr()[0]->isSelected());
    EXPECT_EQ(a->frame(), Rect(24, 120, 272, 54));
    EXPECT_EQ(a->dataInfo()->levelInt(), 2);
}

TEST_F(ZWGlideListTest, ADissolvedGroupsRowGoes) {
    build("A [B C] D");
    std::weak_ptr<ZWGlideItemView> groupRow = list->showViewArr()[1];
    std::weak_ptr<ZWTreeNode> groupNode = list->showViewArr()[1]->dataInfo();
    dragRow(2, {150, bandY({0, gl::DropType::Insert})});
    EXPECT_EQ(tree(), "B A C D");
    EXPECT_TRUE(groupRow.expired());
    EXPECT_TRUE(groupNode.expired());
    EXPECT_EQ(rows(), "B A C D");
}

TEST_F(ZWGlideListTest, ADragStartsAfterFivePointsWithTheRowAtAThirdOpacity) {
    build("A B C");
    Point start = win(centreOf(1));
    pt::mouseDown(*window, start);
    pt::mouseDragged(*window, start + Point(4.9, -4.9));
    EXPECT_EQ(DragSession::current(), nullptr);
    pt::mouseDragged(*window, start + Point(0, -5));
    auto* session = DragSession::current();
    ASSERT_NE(session, nullptr);
    auto row = list->showViewArr()[1];
    EXPECT_EQ(list->currDragView(), row);

    // The pasteboard holds the drag image as TIFF, and only that.
    Pasteboard* pb = session->draggingPasteboard();
    EXPECT_EQ(pb->types(), std::vector<std::string>{std::string(PasteboardType::TIFF)});
    auto decoded = Image::fromData(*pb->data(PasteboardType::TIFF));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), Size(292, 54));
    // The row's red preview at 0.3 opacity.
    auto px = list->dragImage()->pixelAt(10, 10);
    ASSERT_TRUE(px);
    EXPECT_NEAR(px->alpha, 0.3, 0.01);
    EXPECT_NEAR(px->red, 1, 0.02);

    // The image lies over the row, moved with the pointer since the press: its lower-left
    // corner is the row's, 5 points lower.
    Point rowLowerLeft = row->convertPointToView({0, 0}, nullptr);
    EXPECT_EQ(session->imageLocationOnScreen(),
              window->convertPointToScreen(rowLowerLeft) + Point(0, -5));
    pt::mouseUp(*window, start + Point(0, -5));
    clock.advance(1);
    EXPECT_EQ(tree(), "A B C");
}

TEST_F(ZWGlideListTest, NoDragFromEmptySpaceOrAnEmptyRow) {
    build("A");
    pt::drag(*window, win({150, 150}), win({150, 20}));
    EXPECT_EQ(DragSession::current(), nullptr);
    // A list too narrow for its rows: they are 0 wide and nothing can be pressed in them,
    // and rows have no image to drag.
    list->setFrameSize({6, list->frame().height()});
    EXPECT_EQ(list->showViewArr()[0]->frame().width(), 0);
    EXPECT_EQ(list->showViewArr()[0]->getDragImage(), nullptr);
    pt::drag(*window, win({5, 30}), win({5, 100}));
    EXPECT_EQ(DragSession::current(), nullptr);
}

TEST_F(ZWGlideListTest, RowsFollowTheWidth) {
    build("A [B]");
    list->setFrameSize({200, list->frame().height()});
    EXPECT_EQ(list->getFirstRect(), Rect(4, 0, 192, 54));
    EXPECT_EQ(list->showViewArr()[0]->frame(), Rect(4, 4, 192, 54));
    EXPECT_EQ(list->showViewArr()[2]->frame(), Rect(24, 120, 172, 54));
    list->setFrameSize({3, list->frame().height()});
    EXPECT_EQ(list->getFirstRect(), Rect(4, 0, 0, 54));
    EXPECT_EQ(list->showViewArr()[2]->frame().width(), 0);
}

TEST_F(ZWGlideListTest, TheIndicatorShowsWhereTheDragIsFromItsEntry) {
    build("A [B C] D");
    auto indicator = [&](std::optional<pt::DrawOp> op = std::nullopt) {
        pt::RecordingGraphics g;
        {
            Graphics::CurrentGuard guard(&g);
            list->drawRect(list->bounds());
        }
        return op ? g.calls(*op) : g.calls();
    };
    // In front of member C: a blue bar in the gap above it, as wide as the member.
    startDrag(0, {150, bandY({3, gl::DropType::Insert})});
    EXPECT_TRUE(list->isDraging());
    EXPECT_EQ(list->dragIndex(), 3);
    EXPECT_EQ(list->dragInType(), 0);
    auto fills = indicator(pt::DrawOp::FillPath);
    ASSERT_EQ(fills.size(), 1u);
    auto bar = fills[0];
    EXPECT_EQ(bar.path.bounds(), Rect(24, 174, 272, 4));
    EXPECT_EQ(bar.color, Color(0, 0, 1));

    // Onto D: a red outline 2 points outside the row.
    pt::mouseDragged(*window, win({150, bandY({4, gl::DropType::Onto})}));
    auto strokes = indicator(pt::DrawOp::StrokePath);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].path.bounds(), Rect(2, 234, 296, 58));
    EXPECT_EQ(strokes[0].path.lineWidth(), 2);
    EXPECT_EQ(strokes[0].color, Color(1, 0, 0));
    DragSession::current()->cancel();
    clock.advance(1);

    // The next drag enters straight at row 1's band: it is measured there at once, not
    // shown at the last drag's place.
    Point start = win(centreOf(4));
    pt::mouseDown(*window, start);
    pt::mouseDragged(*window, start + Point(0, 6));
    DragSession::current()->moveTo(
        window->convertPointToScreen(win({150, bandY({1, gl::DropType::Onto})})));
    EXPECT_TRUE(list->isDraging());
    EXPECT_EQ(list->dragIndex(), 1);
    EXPECT_EQ(list->dragInType(), 1);
    // Leaving the list takes the indicator away.
    DragSession::current()->moveTo(window->convertPointToScreen({480, 380}));
    EXPECT_FALSE(list->isDraging());
    EXPECT_TRUE(indicator().empty());
}

// Drops that are not the list's own running row drag move nothing and show no indicator:
// files, images from other programs, another view's drag, and a drop after the list's own
// drag has ended.
TEST_F(ZWGlideListTest, ForeignDropsAreRefused) {
    build("A B C");
    // A row drag that ends first: afterwards no drop may move its row.
    dragRow(0, {150, bandY({2, gl::DropType::Insert})});
    ASSERT_EQ(tree(), "B A C");

    auto files = Pasteboard::withUniqueName();
    files->setFileNames({"/tmp/a.png"});
    auto image = Pasteboard::withUniqueName();
    image->setData(PasteboardType::TIFF,
                   zwtest::solidImage(4, 4, Color(0, 1, 0))->encode(ImageFormat::TIFF));
    for (auto pb : {files, image}) {
        auto session = foreignDrag(pb, {150, bandY({0, gl::DropType::Onto})});
        EXPECT_EQ(session->destinationView(), list.get());
        EXPECT_EQ(session->currentOperation(), kDragOperationNone);
        EXPECT_FALSE(list->isDraging());
        session->drop(window->convertPointToScreen(win({150, bandY({0, gl::DropType::Onto})})));
        EXPECT_EQ(session->endReason(), DragEndReason::Refused);
        EXPECT_EQ(tree(), "B A C");
    }

    // Another glide list's row dragged onto this one: neither list changes.
    auto other = View::create<ZWGlideListView>(Rect{320, 10, 150, 300});
    window->contentView()->addSubview(other);
    other->andChildWithData(Str::make("X"));
    clock.advance(1);
    Point x =
        other->convertPointToView(other->showViewArr()[0]->frame().origin + Point(40, 20), nullptr);
    pt::mouseDown(*window, x);
    pt::mouseDragged(*window, x + Point(-6, 0));
    pt::mouseDragged(*window, win({150, bandY({1, gl::DropType::Onto})}));
    pt::mouseDragged(*window, win({151, bandY({1, gl::DropType::Onto})}));
    ASSERT_NE(DragSession::current(), nullptr);
    EXPECT_FALSE(list->isDraging());
    pt::mouseUp(*window, win({151, bandY({1, gl::DropType::Onto})}));
    clock.advance(1);
    EXPECT_EQ(tree(), "B A C");
    EXPECT_EQ(other->showViewArr().size(), 1u);
}

TEST_F(ZWGlideListTest, RowDrawing) {
    build("A [B]");
    auto plain = std::static_pointer_cast<Row>(list->showViewArr()[0]);
    auto group = std::static_pointer_cast<Row>(list->showViewArr()[1]);
    auto draw = [](ZWGlideItemView& row) {
        pt::RecordingGraphics g;
        {
            Graphics::CurrentGuard guard(&g);
            row.drawRect(row.bounds());
        }
        return g.calls();
    };
    using pt::DrawOp;
    // Not selected: the preview over the bounds, opaque; shared images are left unflipped.
    auto calls = draw(*plain);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, DrawOp::DrawImage);
    EXPECT_EQ(calls[0].image, delegate->preview.get());
    EXPECT_EQ(calls[0].rect, Rect(0, 0, 292, 54));
    EXPECT_EQ(calls[0].fraction, 1);
    EXPECT_FALSE(delegate->preview->isFlipped());
    // A group row adds "group" in white at (10, 20).
    calls = draw(*group);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].op, DrawOp::DrawText);
    EXPECT_EQ(calls[1].text, "group");
    EXPECT_EQ(calls[1].point, Point(10, 20));
    EXPECT_EQ(calls[1].attributes.color, Color(1, 1, 1));
    // Selected without a highlight image: nothing at all, not even the text.
    group->setIsSelected(true);
    EXPECT_TRUE(draw(*group).empty());
    auto high = zwtest::solidImage(4, 4, Color(1, 1, 0));
    group->setHightImage(high);
    calls = draw(*group);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].image, high.get());
    // Nothing to draw without a preview.
    plain->setPreviewImage(nullptr);
    EXPECT_TRUE(draw(*plain).empty());
}

TEST_F(ZWGlideListTest, Keyboard) {
    build("A [B C] D");
    window->makeFirstResponder(list.get());
    namespace kc = keycode;
    auto key = [&](uint16_t code, uint64_t mods = 0) { pt::typeKey(*window, code, "", mods); };
    auto selected = [&] {
        return name(list->selectedRow() ? list->selectedRow()->dataInfo() : nullptr);
    };
    key(kc::kDownArrow); // nothing selected: the first row
    EXPECT_EQ(selected(), "A");
    key(kc::kDownArrow);
    key(kc::kDownArrow);
    EXPECT_EQ(selected(), "B");
    key(kc::kEnd);
    EXPECT_EQ(selected(), "D");
    key(kc::kHome);
    EXPECT_EQ(selected(), "A");

    // Alt-arrows move the row: past its neighbours, into nothing else.
    key(kc::kDownArrow, kEventModifierOption);
    EXPECT_EQ(tree(), "[B C] A D");
    key(kc::kUpArrow, kEventModifierOption);
    key(kc::kUpArrow, kEventModifierOption); // at the top already
    EXPECT_EQ(tree(), "A [B C] D");
    EXPECT_EQ(selected(), "A");
    // A member steps out of its group past its ends; the group it leaves dissolves.
    key(kc::kDownArrow);
    key(kc::kDownArrow);
    key(kc::kDownArrow); // C
    key(kc::kUpArrow, kEventModifierOption);
    EXPECT_EQ(tree(), "A [C B] D");
    key(kc::kUpArrow, kEventModifierOption);
    clock.advance(1);
    EXPECT_EQ(tree(), "A C B D");
    EXPECT_EQ(rows(), "A C B D");
    EXPECT_EQ(selected(), "C");

    // Left folds a group (or goes to it from a member), Right and Space unfold.
    build("[E F]");
    ASSERT_EQ(rows(), "A C B D G E F");
    key(kc::kEnd);
    key(kc::kLeftArrow);
    EXPECT_EQ(selected(), "G");
    key(kc::kLeftArrow);
    clock.advance(1);
    EXPECT_EQ(rows(), "A C B D G");
    key(kc::kRightArrow);
    clock.advance(1);
    EXPECT_EQ(rows(), "A C B D G E F");
    key(kc::kSpace, 0);
    clock.advance(1);
    EXPECT_EQ(rows(), "A C B D G");
}

TEST_F(ZWGlideListTest, AddingScrollsTheEndIntoView) {
    for (int i = 0; i < 10; ++i)
        list->andChildWithData(Str::make(std::to_string(i)));
    clock.advance(1);
    EXPECT_EQ(list->frame().height(), 4 + 58 * 10);
    // The clip shows the last full page: the list's end at its bottom.
    EXPECT_EQ(scroll->documentVisibleRect(), Rect(0, 584 - 300, 300, 300));
}

TEST_F(ZWGlideListTest, KeyboardSelectionScrollsIntoView) {
    build("0 1 2 3 4 5 6 7 8 9");
    window->makeFirstResponder(list.get());
    pt::typeKey(*window, keycode::kEnd, "");
    EXPECT_EQ(scroll->documentVisibleRect().maxY(), 584);
    pt::typeKey(*window, keycode::kHome, "");
    EXPECT_EQ(scroll->documentVisibleRect().y(), 0);
    // A row already in view scrolls nothing.
    pt::typeKey(*window, keycode::kDownArrow, "");
    EXPECT_EQ(scroll->documentVisibleRect().y(), 0);
    for (int i = 0; i < 5; ++i)
        pt::typeKey(*window, keycode::kDownArrow, "");
    // Row 6 (y 352..406) shows at the bottom, with the gap below it.
    EXPECT_EQ(scroll->documentVisibleRect().maxY(), 410);
    // A row moved by keys is followed to where it goes, while it is still sliding there.
    pt::typeKey(*window, keycode::kHome, "");
    for (int i = 0; i < 9; ++i)
        pt::typeKey(*window, keycode::kDownArrow, "", kEventModifierOption);
    EXPECT_EQ(tree(), "1 2 3 4 5 6 7 8 9 0");
    EXPECT_EQ(scroll->documentVisibleRect().maxY(), 584);
}

// The tree owns its nodes and each node its row; the rows name their nodes weakly, so
// nothing keeps anything alive once the list goes.
TEST_F(ZWGlideListTest, NothingOutlivesTheList) {
    build("A [B C]");
    std::vector<std::weak_ptr<View>> rowViews;
    std::vector<std::weak_ptr<ZWTreeNode>> nodes;
    for (const auto& r : list->showViewArr()) {
        rowViews.push_back(r);
        nodes.push_back(r->dataInfo());
    }
    std::shared_ptr<ZWGlideItemView> held = list->showViewArr()[0];
    std::weak_ptr<ZWGlideListView> weakList = list;
    dragRow(0, {150, bandY({3, gl::DropType::Insert})}); // a drag source lives and ends
    scroll->setDocumentView(nullptr);
    list.reset();
    EXPECT_TRUE(weakList.expired());
    for (const auto& n : nodes)
        EXPECT_TRUE(n.expired());
    for (size_t i = 1; i < rowViews.size(); ++i)
        EXPECT_TRUE(rowViews[i].expired());
    // A row the host keeps no longer names a node.
    EXPECT_EQ(held->dataInfo(), nullptr);
}

} // namespace
