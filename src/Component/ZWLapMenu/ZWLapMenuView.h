// A section of a lap menu: a header bar over a body view the host supplies, folded away or
// shown by a click on the header, enabled and opened by its check box.
#pragma once

#include "Component/ZWLapMenu/ZWLapMenuHeaderView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZWLapMenuController;
class ZWLapMenuView;

// The section's own delegate, set as its imgDelegate (which holds it weakly): the image
// background view's messages and the section's.
struct ZWLapMenuViewDelegate : ZWImageBgViewDelegate {
    // Asked before a tick or untick of the check box is applied, with the new state:
    // false refuses it (the check box goes back to the section's checked state). The
    // default does not answer.
    virtual std::optional<bool> LapWillChangeChecked(ZWLapMenuView& view, bool checked) {
        return std::nullopt;
    }
};

class ZWLapMenuView : public ZWLapMenuBaseView, public ZWLapMenuHeaderDelegate {
public:
    // A section expanded with a header as wide as frame and no body. frame: superview
    // coordinates.
    static std::shared_ptr<ZWLapMenuView> create(platform::Rect frame = {});
    ZWLapMenuView(Key key, platform::Rect frame);

    // Adds the header (once) with the section as its delegate and expands the section.
    void setupView() override;

    // ---- Parts ---------------------------------------------------------------------------
    const std::shared_ptr<ZWLapMenuHeaderView>& header() const { return m_header; }
    const platform::ViewPtr& body() const { return m_body; }
    // Puts b (or nothing) under the header with a one-point gap, dropping the old body, and
    // turns the section over (expanded becomes its opposite): set the wanted state after.
    void setBody(platform::ViewPtr b);
    // The stack holding the section, or nullptr; not owned, cleared on removal.
    std::shared_ptr<ZWLapMenuController> container() const { return m_container.lock(); }

    // ---- State ---------------------------------------------------------------------------
    // Sort key within the stack; sections with equal keys keep the order they were added in.
    int64_t index() const { return m_index; }
    void setIndex(int64_t index) { m_index = index; }
    // The body is shown. Expanding makes the section the body's size plus the header's
    // height (the section's own width and the header's height without a body); folding
    // makes it the header's size. The stack is arranged again.
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The check box's state as last applied; setChecked sets the box too and does nothing
    // else.
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    // Given to every direct subview that is a control (a control body); the last value.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Kept for the host.
    bool haveChecked() const { return m_haveChecked; }
    void setHaveChecked(bool v) { m_haveChecked = v; }
    // Whether a line is drawn along the top and bottom of the expanded section.
    bool hasEndDashLine() const { return m_hasEndDashLine; }
    void setHasEndDashLine(bool v);
    // The header's title.
    std::string name() const { return m_header ? m_header->title() : std::string(); }
    void setName(const std::string& name);

    // ZWLapMenuView "name", expanded: YES (or NO).
    std::string description() const;
    // Ascending by index: −1 when this section's index is smaller than other's, 0 when
    // equal, 1 when larger.
    int compare(const ZWLapMenuView& other) const;

    // ---- Header delegate -----------------------------------------------------------------
    // Folds or shows the body.
    void headerClicked(ZWLapMenuHeaderView& header) override;
    // Unless the delegate refuses: expands and enables the section on a tick, folds and
    // disables it on an untick.
    void OnChangeChecked(bool checked) override;

    // ---- View ----------------------------------------------------------------------------
    void drawRect(platform::Rect dirty) override;
    bool isFlipped() const override { return true; }
    // The body takes the new width (its origin and height stay).
    void setFrameSize(platform::Size size) override;

private:
    friend class ZWLapMenuController;
    void setBodyHidden(bool hidden, bool animated);

    std::shared_ptr<ZWLapMenuHeaderView> m_header;
    platform::ViewPtr m_body;
    std::weak_ptr<ZWLapMenuController> m_container;
    int64_t m_index = 0;
    bool m_expanded = false;
    bool m_checked = false;
    bool m_enabled = false;
    bool m_haveChecked = false;
    bool m_hasEndDashLine = true;
};
