/*
 * Builds and runs the accordion of groups. reloadData makes the buttons and the picture area from
 * the registered groups, then opens the last group through applySelectGroup, which places the
 * parts with refreshBtn and fills the grid with initImageView and layoutSubviews. Button clicks
 * and selectItem come back through setSelectGroup, which ignores the group already open. Selection
 * lives in the items' isSelected flags, so the key stop and the scrolling look it up there.
 * Coordinates grow upwards, so the first button and the first row have the highest y.
 */
#include "Component/ZWSGlideMenuView/ZWGlideMenuView.h"

#include "platform/FileIO.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace {

float nonNegative(float v) {
    return v > 0 ? v : 0.0f; // NaN gives 0 too
}

} // namespace

ZWGlideMenuView::ZWGlideMenuView(platform::Rect frame) : platform::View(frame) {}

// ---- Skin ---------------------------------------------------------------------------

void ZWGlideMenuView::setSkinPath(std::optional<std::string> path) {
    // An unchanged path keeps the images already read. Changing it to none drops them but leaves
    // the colours and indent as they were, because loadDataFromPath then reads nothing. Existing
    // buttons keep their images until reloadData gives them new ones.
    if (path == m_skinPath) return;
    m_skinPath = std::move(path);
    m_menuAtt->loadDataFromPath(m_skinPath);
    m_btnNomalImg.reset();
    m_btnMoveImg.reset();
    m_btnSelectlImg.reset();
}

platform::ImagePtr ZWGlideMenuView::getImageFromName(const std::string& name) const {
    if (!m_skinPath) return nullptr;
    // Adds its own slash, unlike the settings file's path, so a skin path ending in one yields two
    // in a row, which POSIX file systems read as one.
    auto bytes = platform::readRegularFile(*m_skinPath + "/" + name + ".png", kSkinImageMaxBytes);
    if (!bytes) return nullptr;
    return platform::Image::fromData(std::vector<uint8_t>(bytes->begin(), bytes->end()));
}

platform::ImagePtr ZWGlideMenuView::getImagefromState(int state) {
    // Points at the member that caches this state's image, so the load below serves all three
    // states.
    platform::ImagePtr* kept = nullptr;
    const char* name = nullptr;
    switch (state) {
    case 0:
        kept = &m_btnNomalImg, name = kNormalImageName;
        break;
    case 1:
        kept = &m_btnMoveImg, name = kMoveImageName;
        break;
    case 2:
        kept = &m_btnSelectlImg, name = kSelectImageName;
        break;
    default:
        return nullptr;
    }
    if (!*kept) *kept = getImageFromName(name);
    return *kept;
}

// ---- Groups -------------------------------------------------------------------------

void ZWGlideMenuView::addItem(const std::string& group, ItemListPtr items, bool showTile) {
    // A repeated name overwrites the map entries but still appends to m_btnNameArrs. Names are
    // only ever appended, so the index of an existing button stays valid for its name between
    // reloads.
    m_dataDic[group] = std::move(items);
    m_btnNameArrs.push_back(group);
    m_hastitleArrs[group] = showTile;
}

// ---- Building -----------------------------------------------------------------------

void ZWGlideMenuView::reloadData() {
    // Whichever group is open, the buttons use the same total height and the picture area gets the
    // rest: with h = 400, buttons of 30 and 3 groups, 400 - 90 = 310.
    const double w = bounds().width(), h = bounds().height(), bh = m_btnHeight;
    const double groups = double(m_btnNameArrs.size());
    const double areaHeight = std::max(0.0, h - bh * groups);

    // The document view moves to the new picture area; the old area lets it go first.
    if (m_imageScrollView) m_imageScrollView->setDocumentView(nullptr);
    // Works on a copy, since removing a view changes the list being walked.
    const std::vector<platform::ViewPtr> old = subviews();
    for (const platform::ViewPtr& v : old)
        v->removeFromSuperview();
    m_btnArrs.clear();

    // The menu owns its buttons, so a strong pointer in their actions would form a cycle and keep
    // the menu alive. The menu has to be held by a shared_ptr when this runs; otherwise weak is
    // empty and clicks do nothing.
    std::weak_ptr<ZWGlideMenuView> weak =
        std::static_pointer_cast<ZWGlideMenuView>(weak_from_this().lock());
    for (size_t i = 0; i < m_btnNameArrs.size(); ++i) {
        // Tags start at 1 and match the group numbers of setSelectGroup, so btnClick can pass them
        // on unchanged.
        const int k = int(i) + 1;
        const std::string& name = m_btnNameArrs[i];
        auto button = std::make_shared<ZWGlideButton>(platform::Rect{0, h - bh * k, w, bh});
        button->setGlideTitle(name);
        button->setTag(k);
        button->setImageNormal(getImagefromState(0));
        button->setImageMove(getImagefromState(1));
        button->setImageHighlight(getImagefromState(2));
        button->setAction([weak](platform::Control& sender) {
            if (auto menu = weak.lock()) menu->btnClick(sender);
        });
        button->setButtonLeftSpace(m_menuAtt->buttonLeftSpace);
        auto shown = m_hastitleArrs.find(name);
        button->setShowTitle(shown != m_hastitleArrs.end() && shown->second);
        addSubview(button);
        m_btnArrs.push_back(std::move(button));
    }

    m_imageScrollView = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, w, areaHeight});
    if (m_menuAtt->backGroundColor)
        m_imageScrollView->setBackgroundColor(*m_menuAtt->backGroundColor);
    m_imageScrollView->setDrawsBackground(m_menuAtt->backGroundColor.has_value());
    m_imageScrollView->setScrollerStyle(platform::ScrollerStyle::Overlay);
    m_imageScrollView->setHasVerticalScroller(true);
    m_imageScrollView->setHasHorizontalScroller(false);
    m_imageScrollView->setAutohidesScrollers(true);
    // Goes behind the buttons added above, although it is added after them.
    addSubview(m_imageScrollView, platform::WindowOrderingMode::Below, nullptr);

    // Made once and reused by later reloads; layoutSubviews adjusts its size to the content.
    if (!m_scrollContentView)
        m_scrollContentView = std::make_shared<platform::View>(
            platform::Rect{0, 0, std::max(0.0, w - 2), std::max(0.0, areaHeight - 2)});
    m_imageScrollView->setDocumentView(m_scrollContentView);
    m_imageScrollView->reflectScrolledClipView(m_imageScrollView->contentView());

    // Bypasses setSelectGroup, whose test for the open group would leave the new buttons unplaced
    // when the last group was open before. Without groups the number is 0 and nothing opens.
    applySelectGroup(int(m_btnNameArrs.size()));
}

void ZWGlideMenuView::setSelectGroup(int group) {
    if (group == m_selectGroup) return;
    applySelectGroup(group);
}

// The order matters. m_selectGroup must be set before refreshBtn, which places everything by it,
// and before the layout, which asks showsTitles. refreshBtn must come before initImageView,
// because the layout measures the picture area. The old number is checked against the current
// buttons, as it is -1 at first.
void ZWGlideMenuView::applySelectGroup(int group) {
    if (group < 1 || size_t(group) > m_btnArrs.size()) return;
    if (m_selectGroup > 0 && size_t(m_selectGroup) <= m_btnArrs.size())
        m_btnArrs[size_t(m_selectGroup) - 1]->setIsSelect(false);
    m_selectGroup = group;
    m_btnArrs[size_t(group) - 1]->setIsSelect(true);
    refreshBtn();
    auto items = m_dataDic.find(m_btnNameArrs[size_t(group) - 1]);
    initImageView(items != m_dataDic.end() ? items->second : nullptr);
}

void ZWGlideMenuView::btnClick(platform::Control& sender) {
    setSelectGroup(sender.tag());
}

// With h = 400, buttons of 30, 3 groups and group 1 open, button 1 sits at y = 370, buttons 2 and
// 3 at 30 and 0, and the picture area fills 60 to 370.
void ZWGlideMenuView::refreshBtn() {
    const double w = bounds().width(), h = bounds().height(), bh = m_btnHeight;
    const double groups = double(m_btnArrs.size()), open = double(m_selectGroup);
    for (const auto& button : m_btnArrs) {
        const double k = button->tag();
        button->setFrame({0, k <= open ? h - bh * k : bh * (groups - k), w, bh});
    }
    if (m_imageScrollView)
        m_imageScrollView->setFrame({0, bh * (groups - open), w, std::max(0.0, h - bh * groups)});
}

bool ZWGlideMenuView::showsTitles() const {
    if (m_selectGroup < 1 || size_t(m_selectGroup) > m_btnArrs.size()) return false;
    return m_btnArrs[size_t(m_selectGroup) - 1]->showTitle();
}

// Null or empty items simply clear the grid. m_nodes and cells are filled in step, so index i
// means the same item in both; keyDown relies on that order for its arrow steps.
void ZWGlideMenuView::initImageView(const ItemListPtr& items) {
    if (!m_scrollContentView) return;
    platform::View& document = *m_scrollContentView;
    const std::vector<platform::ViewPtr> old = document.subviews();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        (*it)->removeFromSuperview();
    m_nodes.clear();

    // Handed to the nodes as a weak pointer, because the menu holds the nodes itself.
    std::weak_ptr<ZWGlideImageViewDelegate> self =
        std::static_pointer_cast<ZWGlideMenuView>(weak_from_this().lock());
    std::vector<platform::ViewPtr> cells;
    if (items) {
        m_nodes.reserve(items->size());
        cells.reserve(items->size());
        for (const ZWGlideDataInfoPtr& item : *items) {
            auto node = std::make_shared<ZWGlideImageNode>();
            node->setAsset(item);
            node->setMenuAtt(m_menuAtt);
            cells.push_back(node->rootView());
            node->setMdelegate(self);
            m_nodes.push_back(std::move(node));
        }
    }
    // The cells are sized and placed before they join the document: out of the window a
    // frame change books no redraw.
    layoutSubviews(cells, document);
    for (const platform::ViewPtr& cell : cells)
        document.addSubview(cell);
    updateKeyStop();
}

// For width 110 and a 200 by 100 image the picture is 100 wide, so the height is 100 * (100 / 200)
// + 5 = 55, or 77 with a title. Without a usable image it is 100 + 5 = 105.
platform::Size ZWGlideMenuView::getSubViewSize(float width, platform::Size imageSize,
                                               bool hasTitle) {
    const float w = nonNegative(width);
    const float picture = nonNegative(w - 10);
    float h = picture + 5;
    const double iw = imageSize.width, ih = imageSize.height;
    if (std::isfinite(iw) && std::isfinite(ih) && iw > 0 && ih > 0) {
        const float scaled = float(ih * (double(picture) / iw) + 5);
        // A ratio so extreme that the height overflows a float keeps the square picture.
        if (std::isfinite(scaled)) h = scaled;
    }
    if (hasTitle) h = h + 22;
    return {w, h};
}

void ZWGlideMenuView::layoutSubviews(const std::vector<platform::ViewPtr>& cells,
                                     platform::View& document) {
    const int n = m_counmCount;
    if (cells.empty() || n < 1) return;
    const float columns = float(n);
    const float dw = float(document.frame().width());
    // Takes one space more than there are columns, for both outer edges: a document 245 wide with
    // 2 columns gives (245 - 45) / 2 = 100 per cell.
    const float cw = nonNegative((dw - kCellSpace * (columns + 1)) / columns);

    // The first cell's image decides the size of the whole grid, so items with other proportions
    // get the same cell.
    platform::Size imageSize;
    if (auto* first = dynamic_cast<ZWGlideImageView*>(cells.front().get()))
        imageSize = first->getImageSize();
    const bool titles = showsTitles();
    const platform::Size cellSize = getSubViewSize(cw, imageSize, titles);
    const float ch = float(cellSize.height);
    // Cells share one size, so the first stands for the rest; when it already fits, the loop below
    // only moves them.
    const bool resize = !(cells.front()->frame().size == cellSize);

    const size_t count = cells.size(), perRow = size_t(n);
    // A partly filled last row counts as a row: 5 cells in 2 columns need 3.
    const size_t rows = count / perRow + (count % perRow ? 1 : 0);
    const float content = float(rows) * (ch + kRowSpace) + kRowSpace;

    // Taller than the picture area: the document takes the content's height and shows
    // its top; otherwise it fills the area.
    platform::ClipView* clip = nullptr;
    platform::Rect shown = document.frame();
    // Only a document shown by the picture area is measured against it and scrolled. Another one
    // is compared with its own frame.
    if (m_imageScrollView && m_imageScrollView->documentView() == &document) {
        clip = m_imageScrollView->contentView();
        shown = m_imageScrollView->bounds();
    }
    if (content > shown.height()) {
        const platform::Rect f = document.frame();
        document.setFrame({f.x(), f.y(), f.width(), double(content)});
        // The lower edge of the visible part goes here, so content of 400 in an area of 310 is
        // scrolled to 90 and shows 90 to 400.
        if (clip) clip->scrollToPoint({0, double(content) - shown.height()});
    } else {
        document.setFrame(
            {0, 0, std::max(0.0, shown.width() - 2), std::max(0.0, shown.height() - 2)});
    }

    // Column i mod n, row i div n, from the top less the margin.
    const float gap = (dw - columns * cw) / (columns + 1);
    // Must be read after the document's height was set above, since rows are counted down from its
    // top. With maxY at 400 and cells 77 high, the first row starts at 390 - 77 = 313 and the
    // second at 226.
    const float top = float(document.bounds().maxY()) - kRowSpace;
    for (size_t i = 0; i < count; ++i) {
        const float x = gap + float(i % perRow) * (cw + kCellSpace);
        const float y = top - float(i / perRow) * (ch + kRowSpace) - ch;
        platform::View& cell = *cells[i];
        cell.setFrameOrigin({double(x), double(y)});
        if (!resize) continue;
        if (auto* view = dynamic_cast<ZWGlideImageView*>(&cell))
            if (auto node = view->Viewcontroller()) node->reSetSize(cellSize, titles);
    }

    // Makes the document at least as high as the view holding it, so short content still covers
    // that view. The scrollers are updated after this last change of frame.
    if (const platform::View* parent = document.superview()) {
        const double clipHeight = parent->frame().height();
        const platform::Rect f = document.frame();
        document.setFrame(
            {f.x(), f.y(), f.width(), double(content) > clipHeight ? double(content) : clipHeight});
    }
    if (clip) m_imageScrollView->reflectScrolledClipView(clip);
}

// ---- Selecting ----------------------------------------------------------------------

void ZWGlideMenuView::glideDidChangeImageView(const ZWGlideDataInfoPtr& item) {
    auto keep = weak_from_this().lock(); // the delegate may drop the menu
    if (item && item->isSelectable()) {
        // Goes through the items of every group, not just the open one, as a selection may lie in
        // a closed group. Only the other items' flags are cleared; item's own is left as it came.
        for (const auto& [name, items] : m_dataDic) {
            if (!items) continue;
            for (const ZWGlideDataInfoPtr& other : *items)
                if (other && other != item) other->isSelected = false;
        }
        if (m_imageScrollView) m_imageScrollView->setNeedsDisplay();
        updateKeyStop();
    }
    // Comes last, when flags and key stop are settled, because the delegate may reload the menu
    // from here.
    if (auto delegate = m_delegate.lock()) delegate->glideMenuDidChange(item);
}

void ZWGlideMenuView::selectItem(const std::optional<std::string>& group,
                                 const std::optional<std::string>& item) {
    auto keep = weak_from_this().lock();
    if (group) {
        auto at = std::find(m_btnNameArrs.begin(), m_btnNameArrs.end(), *group);
        // For a name registered twice, the first of its buttons is opened.
        if (at != m_btnNameArrs.end()) setSelectGroup(int(at - m_btnNameArrs.begin()) + 1);
    }
    if (!item) return;
    ZWGlideDataInfoPtr matched;
    for (const auto& [name, items] : m_dataDic) {
        if (!items) continue;
        for (const ZWGlideDataInfoPtr& candidate : *items) {
            if (!candidate) continue;
            // Matches by the item's styleName, not by the list it lies in. Without a group the
            // test fails for every candidate, so the call clears the whole selection. Among
            // several matches, the last in the map's key order is reported.
            candidate->isSelected =
                group && candidate->name == item && candidate->styleName == group;
            if (candidate->isSelected) matched = candidate;
        }
    }
    if (matched) {
        if (m_imageScrollView) m_imageScrollView->setNeedsDisplay();
        updateKeyStop();
        if (auto delegate = m_delegate.lock()) delegate->glideMenuDidChange(matched);
    }
    // Fetches the cells only now, since the delegate may have rebuilt the grid.
    if (m_scrollContentView) scrollToSelect(m_scrollContentView->subviews(), *m_scrollContentView);
}

void ZWGlideMenuView::scrollToSelect(const std::vector<platform::ViewPtr>& cells,
                                     platform::View& document) {
    if (!m_imageScrollView) return;
    auto selected = std::find_if(cells.begin(), cells.end(), [](const platform::ViewPtr& v) {
        auto* cell = dynamic_cast<ZWGlideImageView*>(v.get());
        return cell && cell->asset() && cell->asset()->isSelected;
    });
    if (selected == cells.end() || (*selected)->frame().height() == 0) return;
    // Caps the scroll at the document's upper end: with a document of 1000 and an area of 310 the
    // limit is 690, so a cell at 800 scrolls to 690 and one at 200 to 200.
    const float y =
        std::min(float((*selected)->frame().y()),
                 float(document.bounds().height() - m_imageScrollView->frame().height()));
    platform::ClipView* clip = m_imageScrollView->contentView();
    clip->scrollToPoint({0, double(y)});
    m_imageScrollView->reflectScrolledClipView(clip);
}

// Tab stops once at the grid: at the selected cell, or the first.
void ZWGlideMenuView::updateKeyStop() {
    // Only the first selected node becomes the stop, even if several items are selected. With an
    // empty grid both iterators are the end and the loop does nothing.
    auto stop = std::find_if(m_nodes.begin(), m_nodes.end(), [](const ZWGlideImageNodePtr& n) {
        return n->asset() && n->asset()->isSelected;
    });
    if (stop == m_nodes.end()) stop = m_nodes.begin();
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it)
        (*it)->rootView()->setIsKeyStop(it == stop);
}

// ---- Drawing and keys ---------------------------------------------------------------

void ZWGlideMenuView::drawRect(platform::Rect dirty) {
    if (!m_menuAtt->backGroundColor) return;
    platform::setColor(*m_menuAtt->backGroundColor);
    platform::rectFill(dirty);
}

void ZWGlideMenuView::keyDown(const platform::Event& e) {
    platform::Window* w = window();
    auto* focused = w ? dynamic_cast<ZWGlideImageView*>(w->firstResponder()) : nullptr;
    auto at = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const ZWGlideImageNodePtr& n) {
        return n->isLoaded() && n->rootView().get() == focused;
    });
    // At least 1, so up and down still move by one cell when the column count is below 1.
    const int64_t columns = std::max(1, m_counmCount);
    int64_t step = 0;
    // Arrows with a shortcut modifier leave step at 0 and go on to the base class.
    if (!(e.modifierFlags & platform::kShortcutModifierMask)) {
        if (e.keyCode == platform::keycode::kLeftArrow) step = -1;
        if (e.keyCode == platform::keycode::kRightArrow) step = 1;
        if (e.keyCode == platform::keycode::kUpArrow) step = -columns;
        if (e.keyCode == platform::keycode::kDownArrow) step = columns;
    }
    if (!focused || at == m_nodes.end() || step == 0) {
        platform::View::keyDown(e);
        return;
    }
    // Steps run along the item order, so left from the start of a row reaches the end of the row
    // above. With 5 cells in 2 columns, down from index 3 would be 5: the focus stays and the key
    // is swallowed.
    const int64_t next = int64_t(at - m_nodes.begin()) + step;
    if (next < 0 || next >= int64_t(m_nodes.size())) return;
    // w cannot be null here, since focused was found through it.
    w->makeFirstResponder(m_nodes[size_t(next)]->rootView().get());
}
