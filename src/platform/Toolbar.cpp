// The toolbar strip, its items and the buttons that show them.
#include "platform/Toolbar.h"

#include "platform/Cell.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Lays out a strip of items, each shown by a button view, and turns clicks and arrow keys into
// item actions and focus moves. The toolbar shares ownership of its items; an item points back to
// the toolbar with a plain pointer and to its view with a weak one, so insertItem, detach and the
// toolbar's destructor must keep these links in step with m_items. Item setters push changes out
// to the strip or view, while a click travels from the view to performClick.
constexpr double kItemPadding = 6; // left and right of the label or image box
constexpr double kItemHeight = 52; // the item views' height, centred in the strip
constexpr double kImageTop = 3;    // item view coordinates, y down
constexpr double kLabelGap = 2;    // between the image box and the label
constexpr double kDimmed = 0.35;   // opacity of a disabled item's image and label

// Only the alpha depends on enabled, so itemWidth can measure with either state.
TextAttributes labelAttributes(bool enabled) {
    return {Font::systemFont(Toolbar::kLabelFontSize),
            Color{0.15, 0.15, 0.15, enabled ? 1.0 : kDimmed}, TextAlignment::Center};
}

} // namespace

// ---- ToolbarItem ------------------------------------------------------------------------

ToolbarItem::ToolbarItem(std::string itemIdentifier) : m_identifier(std::move(itemIdentifier)) {}

ToolbarItem::~ToolbarItem() = default;

// The label can change the item's width and so shift the items after it, which is why the whole
// strip is laid out.
void ToolbarItem::setLabel(std::string label) {
    if (label == m_label) return;
    m_label = std::move(label);
    if (m_toolbar) m_toolbar->layoutItems();
}

// The image box has a fixed size, so a redraw is enough. Pointers are compared: setting the same
// image object again does nothing.
void ToolbarItem::setImage(ImagePtr image) {
    if (image == m_image) return;
    m_image = std::move(image);
    if (auto v = m_view.lock()) v->setNeedsDisplay(true);
}

// The item keeps the state itself, so it can be set before a view exists; the view's constructor
// reads it.
void ToolbarItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (auto v = m_view.lock()) v->setEnabled(enabled);
}

bool ToolbarItem::performClick() {
    if (!m_enabled || !m_action) return false;
    // weak_from_this gives null, where shared_from_this would throw, for an item no shared_ptr
    // owns.
    auto keep = weak_from_this().lock(); // the action may drop the item
    Action action = m_action;            // and replace its own action
    action(*this);
    return true;
}

// ---- ToolbarItemView --------------------------------------------------------------------

ToolbarItemView::ToolbarItemView(Rect frame, const ToolbarItemPtr& item)
    : Button(frame, ButtonType::MomentaryChange), m_item(item) {
    Button::setEnabled(item->isEnabled());
    // The item is looked up at click time through the weak pointer, so a click after the item is
    // gone does nothing.
    setAction([](Control& sender) {
        if (auto item = static_cast<ToolbarItemView&>(sender).item()) item->performClick();
    });
}

Rect ToolbarItemView::imageBoxIn(Rect bounds) {
    return {bounds.x() + (bounds.width() - Toolbar::kImageSide) / 2, bounds.y() + kImageTop,
            Toolbar::kImageSide, Toolbar::kImageSide};
}

// In a 52-point-high view the label starts at 3 + 32 + 2 = 37, which leaves it 15 points.
Rect ToolbarItemView::labelRectIn(Rect bounds) {
    double top = bounds.y() + kImageTop + Toolbar::kImageSide + kLabelGap;
    return {bounds.x(), top, bounds.width(), std::max(0.0, bounds.maxY() - top)};
}

void ToolbarItemView::drawRect(Rect) {
    Graphics* g = Graphics::current();
    auto item = m_item.lock();
    if (!g || !item) return;
    Rect b = bounds();
    if (isHighlighted()) {
        g->setFillColor(Color{0, 0, 0, 0.14});
        g->fillPath(BezierPath::withRoundedRect(b, 5, 5));
    }
    // Dims the image only; the label gets the same kDimmed through its colour's alpha.
    double opacity = isEnabled() ? 1.0 : kDimmed;
    if (const ImagePtr& image = item->image(); image && image->isValid()) {
        Rect box = imageBoxIn(b);
        Rect dst = imageRectForScaling(image->size(), box, ImageScaling::ProportionallyUpOrDown);
        g->drawImage(*image, dst, {}, CompositingOperation::SourceOver, opacity);
    }
    if (!item->label().empty())
        drawTextCentredInRect(item->label(), labelRectIn(b), labelAttributes(isEnabled()));
}

// Reached through ToolbarItem::setEnabled. Calling it on the view alone would leave the item's own
// flag unchanged, and that flag is what performClick and neighbourOf check.
void ToolbarItemView::setEnabled(bool enabled) {
    if (!enabled) {
        // A disabled item keeps no focus: the window takes it back.
        if (Window* w = window(); w && w->firstResponder() == this) w->makeFirstResponder(nullptr);
        if (isTracking() || isHighlighted()) highlight(false);
    }
    Button::setEnabled(enabled);
}

void ToolbarItemView::keyDown(const Event& e) {
    bool arrow = e.keyCode == keycode::kLeftArrow || e.keyCode == keycode::kRightArrow;
    auto item = m_item.lock();
    auto* strip = dynamic_cast<Toolbar*>(superview());
    // Arrows with a shortcut modifier, and views outside a Toolbar, get the plain button handling.
    if (!arrow || !item || !strip || (e.modifierFlags & kShortcutModifierMask)) {
        Button::keyDown(e);
        return;
    }
    ToolbarItemView* next = strip->neighbourOf(*item, e.keyCode == keycode::kRightArrow);
    if (Window* w = window(); w && next && next != this) w->makeFirstResponder(next);
}

// ---- Toolbar ----------------------------------------------------------------------------

Toolbar::Toolbar(Rect frame) : View(frame) {}

// Items may be held elsewhere and outlive the strip, so their plain back pointers are cleared.
Toolbar::~Toolbar() {
    for (auto& item : m_items)
        item->m_toolbar = nullptr;
}

// The toolbar must already be owned by a shared_ptr, or shared_from_this throws. In an unflipped
// host 400 points high, y is 342. The mask frees the margin below the strip, which is the max-y
// side in a flipped host and the min-y side otherwise.
void Toolbar::placeAtop(View& host) {
    Rect b = host.bounds();
    double y = host.isFlipped() ? b.y() : b.maxY() - kHeight;
    setFrame({b.x(), y, b.width(), kHeight});
    setAutoresizingMask(kViewWidthSizable | (host.isFlipped() ? kViewMaxYMargin : kViewMinYMargin));
    host.addSubview(shared_from_this());
}

// A label 40.2 points wide gives 41 + 12 = 53; one of 20 points falls back to the image box, 32 +
// 12 = 44.
double Toolbar::itemWidth(const ToolbarItem& item) {
    double label = item.label().empty()
                       ? 0
                       : std::ceil(sizeWithAttributes(item.label(), labelAttributes(true)).width);
    return std::max(kImageSide, label) + 2 * kItemPadding;
}

// Two items 44 points wide get x 8 and 56 (8 + 44 + 4), both at y 3.
std::vector<Rect> Toolbar::layoutFrames(const std::vector<ToolbarItemPtr>& items) {
    std::vector<Rect> frames;
    frames.reserve(items.size());
    double x = kMargin;
    for (const auto& item : items) {
        double w = itemWidth(*item);
        frames.push_back({x, (kHeight - kItemHeight) / 2, w, kItemHeight});
        x += w + kSpacing;
    }
    return frames;
}

void Toolbar::layoutItems() {
    std::vector<Rect> frames = layoutFrames(m_items);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (auto v = m_items[i]->m_view.lock()) v->setFrame(frames[i]);
    setNeedsDisplay(true);
}

int Toolbar::indexOfItem(const ToolbarItem& item) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &item) return int(i);
    return -1;
}

void Toolbar::insertItem(const ToolbarItemPtr& item, size_t index) {
    if (!item) return;
    auto keep = item;
    if (Toolbar* old = item->m_toolbar) old->removeItem(*item);
    // Clamped after the removal, which may have shortened this very list: moving one of three
    // items to index 3 puts it at 2.
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + std::ptrdiff_t(index), item);
    item->m_toolbar = this;
    auto view = View::create<ToolbarItemView>(Rect{}, item);
    // The item's link is weak; being a subview is what keeps the view alive. Its frame stays empty
    // until layoutItems.
    item->m_view = view;
    addSubview(view);
    layoutItems();
}

// Does not touch m_items; the caller erases the entry first.
void Toolbar::detach(ToolbarItem& item) {
    if (auto v = item.m_view.lock()) v->removeFromSuperview();
    item.m_view.reset();
    item.m_toolbar = nullptr;
}

void Toolbar::removeItemAtIndex(size_t index) {
    if (index >= m_items.size()) return;
    // Keeps the item alive for detach, as the list may have held the last reference.
    ToolbarItemPtr item = m_items[index];
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    detach(*item);
    layoutItems();
}

void Toolbar::removeItem(const ToolbarItem& item) {
    int i = indexOfItem(item);
    if (i >= 0) removeItemAtIndex(size_t(i));
}

ToolbarItemView* Toolbar::neighbourOf(const ToolbarItem& item, bool forward) const {
    int at = indexOfItem(item);
    int n = int(m_items.size());
    if (at < 0) return nullptr;
    for (int step = 1; step < n; ++step) {
        // The remainder of a negative number is not positive in C++, hence the added n: one step
        // back from 0 among 4 items gives (-1 + 4) % 4 = 3. Steps stop short of n, so the item
        // itself is never returned.
        int i = ((at + (forward ? step : -step)) % n + n) % n;
        if (m_items[size_t(i)]->isEnabled())
            if (auto v = m_items[size_t(i)]->m_view.lock()) return v.get();
    }
    return nullptr;
}

void Toolbar::drawRect(Rect) {
    Graphics* g = Graphics::current();
    if (!g) return;
    Rect b = bounds();
    g->setFillColor(Color{0.93, 0.93, 0.94});
    g->fillRect(b);
    g->setFillColor(Color{0.72, 0.72, 0.74}); // the edge towards the content below
    // y grows downwards here, so this is the strip's lowest point, drawn over the fill.
    g->fillRect({b.x(), b.maxY() - 1, b.width(), 1});
}

} // namespace platform
