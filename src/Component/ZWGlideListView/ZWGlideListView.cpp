// The glide list: its tree of rows, the layout, selection and clicks.
#include "Component/ZWGlideListView/ZWGlideListView.h"

#include "platform/Animation.h"
#include "platform/Pasteboard.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <cmath>

using platform::Point;
using platform::Rect;
namespace layout = ZWGlideListLayout;

ZWGlideListView::ZWGlideListView(Rect frame) : View(frame), m_rootNode(ZWTreeNode::create()) {
    m_rootNode->setIsExpand(true);
    registerForDraggedTypes({std::string(platform::PasteboardType::TIFF),
                             std::string(platform::PasteboardType::FileNames)});
    // Other programs' drags reach the list, which turns them down: the program is told
    // nobody took them.
    platform::DragSession::enableDragsFromOtherApplications();
}

ZWGlideListView::~ZWGlideListView() = default;

std::shared_ptr<ZWGlideListView> ZWGlideListView::self() {
    return std::static_pointer_cast<ZWGlideListView>(weak_from_this().lock());
}

// ---- Content ----

std::shared_ptr<ZWGlideItemView> ZWGlideListView::getGlideItemView(const ZWTreeNodePtr& node,
                                                                   Rect rect) {
    if (auto d = m_delegate.lock())
        if (auto view = d->getGlideItemView(node, rect)) return view;
    return View::create<ZWGlideItemView>(rect);
}

std::shared_ptr<ZWGlideItemView> ZWGlideListView::makeRow(const ZWTreeNodePtr& node, Rect rect) {
    auto row = getGlideItemView(node, rect);
    row->setDataInfo(node);
    addSubview(row);
    return row;
}

ZWTreeNodePtr ZWGlideListView::andChildWithData(const ZWObjectPtr& data) {
    if (!data) return nullptr;
    auto keep = self();
    auto node = ZWTreeNode::create(data, nullptr);
    m_rootNode->insertChild(node, m_rootNode->numberOfChildren());
    auto row = makeRow(node, getFirstRect());
    setSeleteView(row);
    layoutSubviews(true);
    // The end of the list into view: the clip view stops at the last full page.
    platform::scrollPoint(*this,
                          {layout::kSideInset, double(m_showViewArr.size()) * layout::kSlotHeight});
    return node;
}

ZWTreeNodePtr ZWGlideListView::andChildWithData(const ZWObjectPtr& data,
                                                const ZWTreeNodePtr& parent) {
    ZWTreeNodePtr into = parent ? parent : m_rootNode;
    if (!into->isDescendantOfNode(m_rootNode)) return nullptr;
    auto node = ZWTreeNode::create(data, nullptr);
    if (!into->insertChild(node, into->numberOfChildren())) return nullptr;
    auto row = makeRow(node, getFirstRect());
    // A member of a folded group is not shown until the group unfolds.
    for (auto p = node->nodeParent(); p; p = p->nodeParent())
        if (!p->isExpand()) {
            row->setHidden(true);
            break;
        }
    return node;
}

// ---- Layout ----

Rect ZWGlideListView::getFirstRect() {
    m_firstViewRect = layout::templateRect(bounds().width());
    return m_firstViewRect;
}

Rect ZWGlideListView::getRectFromIndex(int index) {
    if (index >= 0 && size_t(index) < m_showViewArr.size()) return m_showViewArr[index]->frame();
    return getFirstRect();
}

void ZWGlideListView::layoutSubviews(bool animated) {
    auto keep = self();
    const Rect templ = getFirstRect();

    // Every row of the tree, depth first; rows below a folded group are not laid out and
    // are hidden, however deep they are.
    struct Entry {
        ZWTreeNode* node;
        bool shown;
    };
    std::vector<Entry> stack{{m_rootNode.get(), true}};
    std::vector<std::shared_ptr<ZWGlideItemView>> rows;
    std::vector<std::pair<ZWGlideItemView*, bool>> shownStates;
    while (!stack.empty()) {
        Entry e = stack.back();
        stack.pop_back();
        if (e.node != m_rootNode.get()) {
            auto row = std::dynamic_pointer_cast<ZWGlideItemView>(e.node->itemView());
            if (row && row->superview() == this) {
                if (e.shown) rows.push_back(row);
                shownStates.emplace_back(row.get(), e.shown);
            }
        }
        const bool childrenShown = e.shown && e.node->isExpand();
        const auto& children = e.node->nodeChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({it->get(), childrenShown});
    }

    setFrameSize({frame().width(), layout::listHeight(int64_t(rows.size()))});
    m_showViewArr = std::move(rows);

    const bool animating = platform::Animator::shared().runningCount() > 0;
    platform::AnimationContext::beginGrouping();
    platform::AnimationContext::current().setDuration(0.35);
    {
        // Without animation the rows' moves redraw once, at the end.
        std::optional<platform::View::FrameChangeBatch> batch;
        if (!animated) batch.emplace(*this);
        for (size_t i = 0; i < m_showViewArr.size(); ++i) {
            ZWGlideItemView& row = *m_showViewArr[i];
            auto node = row.dataInfo();
            Rect target = layout::rowFrame(templ, int64_t(i), node ? node->levelInt() : 1);
            if (animated && (animating || !(row.frame() == target)))
                row.animator().setFrame(target);
            else if (!animated && (animating || !(row.frame() == target)))
                row.setFrame(target);
        }
        for (auto [row, shown] : shownStates) {
            // A fade under way (a group folding) is turned to where the layout wants it.
            if (animated || (animating && platform::Animator::shared().isAnimating(
                                              {row, platform::ViewAnimator::kAlpha})))
                row->animator().setHidden(!shown);
            else if (row->isHidden() == shown)
                row->setHidden(!shown);
        }
    }
    platform::AnimationContext::endGrouping();
    setNeedsDisplay();
}

void ZWGlideListView::setFrameSize(platform::Size size) {
    const double oldWidth = frame().width();
    View::setFrameSize(size);
    // Rows follow the list's width.
    if (frame().width() != oldWidth && !m_showViewArr.empty()) layoutSubviews(false);
}

std::shared_ptr<ZWGlideItemView> ZWGlideListView::getItemFromPoint(Point p) const {
    // Rows at rest stand in fixed slots: the one under p is tried first. Rows still sliding
    // to their places may be anywhere, so the walk decides when that one does not hold p.
    double slot = std::floor((p.y - layout::kTopInset) / layout::kSlotHeight);
    if (slot >= 0 && slot < double(m_showViewArr.size())) {
        const auto& row = m_showViewArr[size_t(slot)];
        if (row->frame().contains(p) && platform::Animator::shared().runningCount() == 0)
            return row;
    }
    for (const auto& row : m_showViewArr)
        if (row->frame().contains(p)) return row;
    return nullptr;
}

int ZWGlideListView::indexOfRow(const ZWGlideItemView* row) const {
    if (!row) return -1;
    // Rows are laid out top to bottom at fixed steps: try the slot under the row first.
    double slot = (row->frame().y() - layout::kTopInset) / layout::kSlotHeight;
    if (slot >= 0 && slot < double(m_showViewArr.size()) &&
        m_showViewArr[size_t(slot)].get() == row)
        return int(slot);
    for (size_t i = 0; i < m_showViewArr.size(); ++i)
        if (m_showViewArr[i].get() == row) return int(i);
    return -1;
}

// ---- Selection ----

void ZWGlideListView::setSeleteView(const std::shared_ptr<platform::View>& view) {
    if (!view) return;
    auto keep = self();
    for (const auto& sub : subviews())
        if (auto* row = dynamic_cast<ZWGlideItemView*>(sub.get())) row->setIsSelected(sub == view);
}

std::shared_ptr<ZWGlideItemView> ZWGlideListView::selectedRow() const {
    for (const auto& sub : subviews())
        if (auto* row = dynamic_cast<ZWGlideItemView*>(sub.get()); row && row->isSelected())
            return std::static_pointer_cast<ZWGlideItemView>(sub);
    return nullptr;
}

// ---- Clicks ----

void ZWGlideListView::mouseDown(const platform::Event& e) {
    m_mouseDownEvent = e;
    if (platform::Window* w = window(); w && acceptsFirstResponder()) w->makeFirstResponder(this);
}

void ZWGlideListView::mouseUp(const platform::Event& e) {
    auto keep = self();
    if (auto row = getItemFromPoint(locationOf(e))) {
        if (auto node = row->dataInfo()) node->setIsExpand(!node->isExpand());
        setSeleteView(row);
        layoutSubviews(true);
    }
    View::mouseUp(e);
}
