// The toolbar: a strip along the top of a window's content holding items (an image over a
// label) that click like buttons. Disabled items are drawn dimmed and take neither clicks nor
// the keyboard focus; enabled ones are Tab stops, pressed with Space, and the left and right
// arrows move the focus along the strip.
#pragma once

#include "platform/Button.h"
#include "platform/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Toolbar;
class ToolbarItemView;

// One item of a toolbar: what it shows and what a click does. Owned by whoever holds it
// (the toolbar holds the items it shows); it knows the toolbar it is in, without owning it.
class ToolbarItem : public std::enable_shared_from_this<ToolbarItem> {
public:
    using Action = std::function<void(ToolbarItem& sender)>;

    explicit ToolbarItem(std::string itemIdentifier = {});
    virtual ~ToolbarItem();
    ToolbarItem(const ToolbarItem&) = delete;
    ToolbarItem& operator=(const ToolbarItem&) = delete;

    const std::string& itemIdentifier() const { return m_identifier; }
    // Shown below the image; the item is as wide as it (at least the image box).
    const std::string& label() const { return m_label; }
    void setLabel(std::string label);
    // Fitted into a 32×32 point box, proportions kept; may be null.
    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Run on a click (mouse or Space) while the item is enabled; empty means none.
    const Action& action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);

    // The toolbar showing the item, null while it is in none.
    Toolbar* toolbar() const { return m_toolbar; }
    // The view that shows the item in its toolbar, null while it is in none.
    ToolbarItemView* view() const { return m_view.lock().get(); }
    // As a click: runs the action when the item is enabled. False when nothing ran.
    bool performClick();

private:
    friend class Toolbar;

    std::string m_identifier;
    std::string m_label;
    ImagePtr m_image;
    int m_tag = 0;
    Action m_action;
    bool m_enabled = true;
    Toolbar* m_toolbar = nullptr;
    std::weak_ptr<ToolbarItemView> m_view;
};

using ToolbarItemPtr = std::shared_ptr<ToolbarItem>;

// The button a toolbar shows an item with. Made by the toolbar; hosts reach it through
// ToolbarItem::view() (to look at its frame or focus it).
class ToolbarItemView : public Button {
public:
    ToolbarItemView(Rect frame, const ToolbarItemPtr& item);

    ToolbarItemPtr item() const { return m_item.lock(); }

    // Item view coordinates (y down): where the image and the label go.
    static Rect imageBoxIn(Rect bounds);
    static Rect labelRectIn(Rect bounds);

    void drawRect(Rect dirty) override;
    void setEnabled(bool enabled) override;
    // Space presses the item (Button); the left and right arrows move the focus to the
    // previous or next enabled item of the strip.
    void keyDown(const Event& e) override;

private:
    std::weak_ptr<ToolbarItem> m_item;
};

class Toolbar : public View {
public:
    // Points: the strip's height, the margin before the first item and the gap between
    // items, the image box and the label's font size.
    static constexpr double kHeight = 58;
    static constexpr double kMargin = 8;
    static constexpr double kSpacing = 4;
    static constexpr double kImageSide = 32;
    static constexpr double kLabelFontSize = 11;

    // frame: superview coordinates; placeAtop sets it.
    explicit Toolbar(Rect frame = {});
    ~Toolbar() override;

    // Puts the strip along the top of host (normally a window's content view), as wide as
    // it and staying at its top and as wide when it is resized; host's other subviews are
    // the host's to lay out below kHeight.
    void placeAtop(View& host);

    // ---- Items -----------------------------------------------------------------------
    const std::vector<ToolbarItemPtr>& items() const { return m_items; }
    // index past the end appends. An item already in a toolbar (this one included) leaves
    // it first; null is ignored.
    void insertItem(const ToolbarItemPtr& item, size_t index);
    void addItem(const ToolbarItemPtr& item) { insertItem(item, m_items.size()); }
    // Nothing for an index out of range.
    void removeItemAtIndex(size_t index);
    void removeItem(const ToolbarItem& item);
    // -1 when the item is not in this toolbar.
    int indexOfItem(const ToolbarItem& item) const;

    // Toolbar coordinates (y down): the frames the items' views get, left to right from
    // kMargin, each as wide as its label (at least the image box) plus padding, centred
    // in the strip's height.
    static std::vector<Rect> layoutFrames(const std::vector<ToolbarItemPtr>& items);
    static double itemWidth(const ToolbarItem& item);
    // Lays the item views out again (called on every change of the items).
    void layoutItems();

    bool isFlipped() const override { return true; }
    void drawRect(Rect dirty) override;

private:
    friend class ToolbarItem;
    friend class ToolbarItemView;
    void detach(ToolbarItem& item);
    // The enabled item after (or before) the given one, wrapping round; null when none.
    ToolbarItemView* neighbourOf(const ToolbarItem& item, bool forward) const;

    std::vector<ToolbarItemPtr> m_items;
};

} // namespace platform
