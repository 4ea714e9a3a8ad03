// The menu list view: row geometry, scrolling, drawing, pointer and keyboard, sub-menus.
#include "Component/ZWMenulist/ZWMenulistView.h"

#include "Component/ZWMenulist/ZWMenulistWindow.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Point;
using platform::Rect;

namespace {

// The alignment values 0..4 are TextAlignment's; others draw left.
platform::TextAlignment alignmentFor(int caption) {
    return caption >= 0 && caption <= 4 ? platform::TextAlignment(caption)
                                        : platform::TextAlignment::Left;
}

// Truncates like an integer conversion, for values that may be huge or not numbers.
int truncToInt(double v) {
    // The test is negated so that NaN, which fails every ordered comparison, also enters this
    // branch and becomes 0. Out-of-range values stop at the int limits, because casting them is
    // undefined; 5.9 gives 5 and -5.9 gives -5.
    if (!(v > std::numeric_limits<int>::min()))
        return std::isnan(v) ? 0 : std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

} // namespace

ZWMenulistView::ZWMenulistView(Rect frame) : platform::View(frame) {}

ZWMenulistView::~ZWMenulistView() {
    if (m_subMenuWin) m_subMenuWin->hidePro();
}

ZWMenulistWindow* ZWMenulistView::menuWindow() const {
    return dynamic_cast<ZWMenulistWindow*>(window());
}

// Null means an index out of range or node data of another type. Callers treat an item without
// data like type 0, a possible sub-menu holder.
const ZWMenuData* ZWMenulistView::dataAt(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(m_subNodes.size())) return nullptr;
    return dynamic_cast<const ZWMenuData*>(
        m_subNodes[static_cast<size_t>(index)]->nodeData().get());
}

// ---- Items ------------------------------------------------------------------------------

void ZWMenulistView::setSubNodes(ZWTreeNodeArray nodes) {
    if (!m_att) m_att = std::make_shared<ZWMenulistAtt>();
    m_maxWindowHeigh = m_att->maxListHeight();
    m_itemHeight = m_att->rowHeight();
    m_subNodes = std::move(nodes);
    m_totalCount = static_cast<int>(
        std::min<size_t>(m_subNodes.size(), size_t(std::numeric_limits<int>::max())));
    m_isNeedScroll = m_isShowUp = m_isShowDown = false;
    // Whole rows that fit, arrow rows included. With a limit of 700 and rows of 20 it is 35, so 50
    // items scroll: m_firstIndex is 0, m_lastIndex 34, and row 34 is the down arrow.
    m_drawTotalCount = m_maxWindowHeigh / m_itemHeight;
    if (m_totalCount <= m_drawTotalCount) {
        m_lastIndex = m_totalCount - 1;
    } else {
        m_isNeedScroll = true;
        m_lastIndex = m_drawTotalCount - 1;
        m_isShowDown = true;
    }
    m_firstIndex = 0;
    // A new list has nothing under the pointer yet.
    m_currentpos = m_prevPos = -1;
    setNeedsDisplay(true);
}

// ---- Rows -------------------------------------------------------------------------------

int ZWMenulistView::rowAtPoint(Point p) const {
    // The row height is 0 until setSubNodes runs; without this check the division below would be
    // by zero.
    if (m_itemHeight < 1) return -1;
    Rect f = frame();
    if (!(p.x >= f.x() + 1 && p.x < f.x() + 1 + f.width())) return -1;
    double fromTop = bounds().height() - p.y;
    if (!(fromTop > 0)) return -1;
    // Rounding up puts a point on a boundary into the upper row: with rows of 20, a distance of 20
    // gives row 0 and 20.5 gives row 1. The value stays a double until it is known to be below the
    // row count, so the cast cannot overflow.
    double row = std::ceil(fromTop / m_itemHeight) - 1;
    int rows = m_isNeedScroll ? m_drawTotalCount : m_totalCount;
    if (row < rows) return static_cast<int>(row);
    // The down arrow is drawn along the bottom edge, partly below its row when the height
    // is not a whole number of rows: all of it is the arrow's row.
    if (m_isShowDown && p.y >= 0 && p.y < m_itemHeight) return m_drawTotalCount - 1;
    return -1;
}

int64_t ZWMenulistView::itemIndexForRow(int row) const {
    if (row < 0) return -1;
    if (!m_isNeedScroll) return row < m_totalCount ? row : -1;
    if (row >= m_drawTotalCount) return -1;
    if (m_isShowUp && row == 0) return -1;
    if (m_isShowDown && row == m_drawTotalCount - 1) return -1;
    // The up arrow takes row 0, so items start one row lower. With m_firstIndex 5 and the arrow
    // shown, row 1 shows item 5.
    int64_t index = int64_t(m_firstIndex) + row - (m_isShowUp ? 1 : 0);
    return index >= 0 && index < m_totalCount ? index : -1;
}

Rect ZWMenulistView::rowRect(int row) const {
    Rect f = frame();
    double h = bounds().height();
    return {f.x() + 1, h - double(m_itemHeight) * (row + 1), f.width(), double(m_itemHeight)};
}

// ---- Scrolling --------------------------------------------------------------------------

void ZWMenulistView::downPro() {
    // Both indexes move together, so m_lastIndex stays m_firstIndex + m_drawTotalCount - 1. With
    // 35 rows and 50 items the first step only turns row 0 into the up arrow, and items 1 to 33
    // keep their rows. Scrolling ends at 16 and 50, when the former down arrow row shows item 49.
    if (!m_isShowDown || m_lastIndex >= m_totalCount) return;
    ++m_firstIndex;
    ++m_lastIndex;
    if (m_lastIndex == m_totalCount) m_isShowDown = false;
    if (m_firstIndex > 0) m_isShowUp = true;
    setNeedsDisplay(true);
}

void ZWMenulistView::upPro() {
    if (!m_isShowUp || m_firstIndex < 1) return;
    --m_firstIndex;
    --m_lastIndex;
    if (m_firstIndex == 0) m_isShowUp = false;
    if (m_lastIndex > m_drawTotalCount - 1) m_isShowDown = true;
    setNeedsDisplay(true);
}

void ZWMenulistView::scrollWheel(const platform::Event& e) {
    if (!m_isNeedScroll) return;
    if (e.deltaY > 0.01)
        upPro();
    else if (e.deltaY < -0.01)
        downPro();
}

// ---- Sub-menus --------------------------------------------------------------------------

bool ZWMenulistView::showSubTag() const {
    return m_showSubTag && m_subMenuWin && m_subMenuWin->isVisible();
}

void ZWMenulistView::hideSubMenu() {
    m_showSubTag = false;
    if (m_subMenuWin && (m_subMenuWin->isVisible() || m_subMenuWin->isWinVisable()))
        m_subMenuWin->hidePro();
}

void ZWMenulistView::displaySubMenu(int row) {
    auto keep = shared_from_this();
    // The old sub-menu closes before the row is examined, so moving onto a command, an arrow row
    // or an item without children also leaves none open.
    hideSubMenu();
    int64_t index = itemIndexForRow(row);
    if (!m_hasSub || index < 0 || !m_att) return;
    const ZWTreeNodePtr& node = m_subNodes[static_cast<size_t>(index)];
    const ZWMenuData* data = dataAt(index);
    if ((data && data->type() != 0) || node->numberOfChildren() == 0) return;
    platform::Window* win = window();
    if (!win) return;

    // The top of row r, at the list's right edge, in screen coordinates.
    const int ih = m_itemHeight;
    Point anchor = convertPointToView(
        {bounds().maxX(), bounds().height() - double(ih) * (row + 1) + 1}, nullptr);
    Point screen = win->convertPointToScreen(anchor);
    const int H = m_att->listHeight(node->numberOfChildren());
    // The anchor is one point above the row's lower edge, so adding a row height puts the
    // sub-menu's top one point above the row's top. For an anchor at 441, H 100 and rows of 20,
    // the window spans 361 to 461. The floor of 100 on its lower edge can push a low one up past
    // the row.
    float y = static_cast<float>(screen.y - H + ih);
    if (y < 100) y = 100;
    Rect rect{screen.x, double(y), double(m_att->menuWidth), double(H)};

    // The window and its list are made once and refilled for later items. The new list refers back
    // to this one through a weak delegate, so the ownership from parent to sub-menu forms no
    // cycle.
    if (!m_subMenuWin) {
        m_subMenuWin = std::make_shared<ZWMenulistWindow>(rect);
        auto list = std::make_shared<ZWMenulistView>(Rect{0, 0, rect.width(), rect.height()});
        list->setDelegate(std::static_pointer_cast<ZWMenulistView>(keep));
        m_subMenuWin->setContentView(list);
        m_subMenuWin->makeFirstResponder(list.get());
    }
    auto sub = m_subMenuWin;
    sub->setFrame(rect);
    if (ZWMenulistView* list = sub->listView()) {
        // The appearance must be set before the items, since setSubNodes takes the row height and
        // the height limit from it.
        list->setMenulistAtt(m_att);
        list->setSubNodes(node->children());
    }
    // The tag is set before showPro makes the sub-menu key. This window then loses the keyboard,
    // and its resignKeyWindow reads the tag to tell that from a real loss of focus, which would
    // post the hide message.
    m_showSubTag = true;
    sub->showPro();
}

void ZWMenulistView::PostSelectFunction(const ZWTreeNodePtr& node) {
    // The delegate may close the menu and drop its last owner, so the view holds itself until the
    // call returns. With an expired delegate the choice is dropped.
    auto keep = shared_from_this();
    if (auto d = m_delegate.lock()) d->onMenulistSelected(node);
}

void ZWMenulistView::onMenulistSelected(const ZWTreeNodePtr& node) {
    PostSelectFunction(node);
}

// ---- Drawing ----------------------------------------------------------------------------

void ZWMenulistView::drawSep(Point p1, Point p2) {
    if (!m_att || !m_att->sepreColor) return;
    platform::BezierPath line;
    line.moveTo(p1);
    line.lineTo(p2);
    line.setLineWidth(m_att->sepreWidth);
    if (auto* g = platform::Graphics::current()) {
        g->setStrokeColor(*m_att->sepreColor);
        g->strokePath(line);
    }
}

void ZWMenulistView::deawAllow(Point p1, Point p2, Point p3,
                               const std::optional<platform::Color>& color) {
    if (!color) return;
    platform::BezierPath triangle;
    triangle.moveTo(p1);
    triangle.lineTo(p2);
    triangle.lineTo(p3);
    triangle.closePath();
    if (auto* g = platform::Graphics::current()) {
        g->setFillColor(*color);
        g->fillPath(triangle);
    }
}

void ZWMenulistView::drawBorderPro(Rect r) {
    if (!m_att || !m_att->borderColor) return;
    platform::BezierPath border;
    border.moveTo({0, 0});
    border.lineTo({0, r.height()});
    border.lineTo({r.width(), r.height()});
    border.lineTo({r.width(), 0});
    border.lineTo({0, 0});
    // The path runs on the edge itself, so half of the stroke falls outside; doubling the width
    // leaves borderWidth points inside.
    border.setLineWidth(2.0 * m_att->borderWidth);
    if (auto* g = platform::Graphics::current()) {
        g->setStrokeColor(*m_att->borderColor);
        g->strokePath(border);
    }
}

void ZWMenulistView::drawRect(Rect dirty) {
    platform::Graphics* g = platform::Graphics::current();
    if (!g || !m_att) return;
    const ZWMenulistAtt& att = *m_att;
    Rect f = frame();
    const double x = f.x(), w = f.width(), h = f.height();
    const int bw = att.borderWidth, ih = m_itemHeight, M = m_maxWindowHeigh;

    if (att.bgColor) {
        g->setFillColor(*att.bgColor);
        g->fillRect(f);
    }
    drawBorderPro(f);
    if (m_subNodes.empty() || ih < 1) return;

    const int iw = truncToInt(w - 2.0 * bw);
    int n = m_isNeedScroll ? m_drawTotalCount : m_totalCount;
    // The lower edge of the first item row in a scrolling list. With M 700 and rows of 20 it is
    // 680, or 660 below an up arrow.
    double t = double(M) - ih;
    if (m_isShowUp) {
        deawAllow({w / 2 - 5, double(M) - ih + 5}, {w / 2 + 5, double(M) - ih + 5},
                  {w / 2, double(M) - 5}, m_currentpos == 0 ? att.selArrowColor : att.arrowColor);
        drawSep({x, double(M) - ih}, {x + w, double(M) - ih});
        t -= ih;
        --n;
    }
    if (m_isShowDown) {
        deawAllow({w / 2 - 5, double(ih) - 5}, {w / 2, 5}, {w / 2 + 5, double(ih) - 5},
                  m_currentpos == m_drawTotalCount - 1 ? att.selArrowColor : att.arrowColor);
        drawSep({x, double(ih)}, {x + w, double(ih)});
        --n;
    }

    platform::TextAttributes text{att.textFont, att.fontColor, alignmentFor(att.captionAlignment)};
    for (int k = 0; k < n; ++k) {
        const int64_t i = int64_t(m_firstIndex) + k;
        if (i >= m_totalCount) break;
        // Items start one point above their row's lower edge and are two points shorter than the
        // row, leaving a point free above and below. With h 60 and rows of 20, item 0 spans 41 to
        // 59.
        const double yk = m_isNeedScroll ? t - double(ih) * k + 1 : h - double(ih) * (k + 1) + 1;
        const Rect R{x + bw, yk, double(iw), double(ih) - 2};
        // Only rows inside the dirty area cost anything.
        if (!Rect{x, yk - 1, w, double(ih)}.intersects(dirty)) continue;
        const ZWMenuData* data = dataAt(i);
        platform::TextAttributes rowText = text;
        // k counts items while m_currentpos counts rows, so an up arrow shifts the match by one.
        if (m_currentpos == (m_isShowUp ? k + 1 : k)) {
            if (att.selbgColor) {
                g->setFillColor(*att.selbgColor);
                g->fillRect(R);
            }
            rowText.color = att.selfontColor;
        }
        // The text begins 2 points in and is 22 narrower than the item, so it ends at iw - 20, 5
        // points before the sub-menu arrow at iw - 15.
        if (data && data->titleStr() && rowText.color)
            g->drawTextInRect(*data->titleStr(), {x + bw + 2, yk, double(iw) - 22, double(ih) - 2},
                              rowText);
        if ((!data || data->type() == 0) && m_hasSub)
            deawAllow({R.x() + iw - 15, yk + 5}, {R.x() + iw - 15, yk + ih - 2 - 5},
                      {R.x() + iw - 8, yk + (ih - 2) / 2}, platform::Color::white());
        if (data && data->isNeedSepretor()) drawSep({R.x(), yk}, {R.x() + iw, yk});
    }
}

// ---- Pointer ----------------------------------------------------------------------------

void ZWMenulistView::updateTrackingAreas() {
    platform::View::updateTrackingAreas();
    if (m_trackingArea) removeTrackingArea(m_trackingArea);
    using platform::TrackingOptions;
    // ActiveAlways is needed because a parent list must follow the pointer while its sub-menu's
    // window is key.
    m_trackingArea = std::make_shared<platform::TrackingArea>(
        bounds(),
        TrackingOptions::MouseEnteredAndExited | TrackingOptions::MouseMoved |
            TrackingOptions::ActiveAlways,
        weak_from_this());
    addTrackingArea(m_trackingArea);
}

// m_prevPos is the row handled last, so motion within a row neither reopens its sub-menu nor
// redraws. Off the rows the highlight goes but an open sub-menu stays, which lets the pointer
// cross over to it.
void ZWMenulistView::trackPointer(Point p) {
    auto keep = shared_from_this();
    m_currentpos = -1;
    int row = rowAtPoint(p);
    if (row >= 0) {
        if (m_prevPos != row) displaySubMenu(row);
        m_currentpos = row;
    }
    if (m_prevPos != m_currentpos) {
        // Only the rows that lose and gain the highlight are drawn again.
        redrawRow(m_prevPos);
        redrawRow(m_currentpos);
        m_prevPos = m_currentpos;
    }
}

void ZWMenulistView::redrawRow(int row) {
    if (row < 0) return;
    // The strip of the row, and the item rectangle drawn one point above its bottom.
    Rect strip = rowRect(row);
    setNeedsDisplayInRect({bounds().x(), strip.y() - 1, bounds().width(), strip.height() + 2});
    // The down arrow is drawn along the bottom edge, which is row D − 1 only when the
    // height is a whole number of rows.
    if (m_isShowDown && row == m_drawTotalCount - 1)
        setNeedsDisplayInRect({bounds().x(), 0, bounds().width(), double(m_itemHeight) + 1});
}

void ZWMenulistView::mouseMoved(const platform::Event& e) {
    trackPointer(convertPointFromView(e.locationInWindow, nullptr));
}

void ZWMenulistView::mouseDown(const platform::Event& e) {
    auto keep = shared_from_this();
    // The row under the press, also when no motion came before it.
    Point p = convertPointFromView(e.locationInWindow, nullptr);
    if (rowAtPoint(p) != m_currentpos) trackPointer(p);
    if (m_currentpos == -1) return;
    activateRow(m_currentpos, false);
    platform::View::mouseDown(e);
}

void ZWMenulistView::activateRow(int row, bool fromKeyboard) {
    auto keep = shared_from_this();
    // Arrow rows are tested first because itemIndexForRow gives -1 for them. Once a click has
    // scrolled to the top, the arrow is gone and the next click on row 0 acts on item 0.
    if (row == 0 && m_isShowUp) {
        upPro();
        return;
    }
    if (row == m_drawTotalCount - 1 && m_isShowDown) {
        downPro();
        return;
    }
    int64_t index = itemIndexForRow(row);
    if (index < 0) return;
    const ZWMenuData* data = dataAt(index);
    if (data && data->type() != 0) {
        PostSelectFunction(m_subNodes[static_cast<size_t>(index)]);
        return;
    }
    displaySubMenu(row);
    // The tag is gone once the sub-menu took the keyboard; the window tells.
    if (fromKeyboard && m_subMenuWin && m_subMenuWin->isVisible())
        if (ZWMenulistView* list = m_subMenuWin->listView()) list->highlightFirstItem();
}

// ---- Keyboard ---------------------------------------------------------------------------

void ZWMenulistView::setHighlight(int row) {
    if (row == m_currentpos && row == m_prevPos) return;
    redrawRow(m_prevPos);
    redrawRow(m_currentpos);
    // m_prevPos is set too, so later pointer motion on the same row counts as no change and does
    // not open its sub-menu.
    m_currentpos = m_prevPos = row;
    redrawRow(row);
}

void ZWMenulistView::highlightFirstItem() {
    if (m_totalCount == 0) return;
    // The loop ends because upPro clears the flag when m_firstIndex reaches 0; row 0 then shows
    // item 0, not an arrow.
    while (m_isShowUp)
        upPro();
    setHighlight(0);
}

void ZWMenulistView::moveHighlight(int step) {
    if (m_totalCount == 0) return;
    if (showSubTag()) hideSubMenu();
    int64_t current = itemIndexForRow(m_currentpos);
    int64_t target;
    if (current >= 0) {
        target = current + step;
    } else if (step > 0) {
        target = m_firstIndex; // the first item shown
    } else {
        int lastItemRow =
            m_isNeedScroll ? m_drawTotalCount - 1 - (m_isShowDown ? 1 : 0) : m_totalCount - 1;
        target = itemIndexForRow(lastItemRow);
    }
    target = std::clamp<int64_t>(target, 0, m_totalCount - 1);
    if (!m_isNeedScroll) {
        setHighlight(static_cast<int>(target));
        return;
    }
    // Scroll until the item is on an item row, then put the highlight on it.
    for (int guard = m_totalCount; guard-- > 0;) {
        // Each pass scrolls by one item. With 35 rows, 50 items, an unscrolled list and item 33
        // highlighted, Down needs two scrolls: target 34 is on row 34 at m_firstIndex 0 and again
        // at 1, where the new up arrow takes a row, and reaches row 33, the last item row, at 2.
        int64_t row = target - m_firstIndex + (m_isShowUp ? 1 : 0);
        int first = m_isShowUp ? 1 : 0;
        int last = m_drawTotalCount - 1 - (m_isShowDown ? 1 : 0);
        if (row < first && m_isShowUp)
            upPro();
        else if (row > last && m_isShowDown)
            downPro();
        else {
            setHighlight(static_cast<int>(std::clamp<int64_t>(row, first, last)));
            return;
        }
    }
}

void ZWMenulistView::keyDown(const platform::Event& e) {
    namespace kc = platform::keycode;
    auto keep = shared_from_this();
    // Set only in a sub-menu, whose delegate is a list; when the delegate is not a list, the cast
    // gives null.
    auto parent = std::dynamic_pointer_cast<ZWMenulistView>(m_delegate.lock());
    switch (e.keyCode) {
    case kc::kDownArrow:
        moveHighlight(1);
        return;
    case kc::kUpArrow:
        moveHighlight(-1);
        return;
    case kc::kRightArrow: {
        int64_t index = itemIndexForRow(m_currentpos);
        const ZWMenuData* data = dataAt(index);
        // Right never chooses a command or scrolls; it acts only on an item of type 0 or without
        // data.
        if (index >= 0 && !(data && data->type() != 0)) activateRow(m_currentpos, true);
        return;
    }
    case kc::kReturn:
    case kc::kKeypadEnter:
    case kc::kSpace:
        if (m_currentpos >= 0) activateRow(m_currentpos, true);
        return;
    case kc::kLeftArrow:
    case kc::kEscape:
        if (parent) {
            // Back to the parent list, which takes the keyboard again.
            parent->hideSubMenu();
            if (platform::Window* w = parent->window()) w->makeKeyWindow();
        } else if (e.keyCode == kc::kEscape) {
            if (ZWMenulistWindow* w = menuWindow()) w->hidePro();
        }
        return;
    default:
        platform::View::keyDown(e);
    }
}
