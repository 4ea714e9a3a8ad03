// The lap menu: a stack of sections ordered by index, placed one under the other, as tall
// as the sections together, so that it can be the document view of a scroll view.
#pragma once

#include "Component/ZWLapMenu/ZWLapMenuView.h"

#include <memory>
#include <vector>

class ZWLapMenuController : public ZWLapMenuBaseView {
public:
    // An empty stack. frame: superview coordinates.
    static std::shared_ptr<ZWLapMenuController> create(platform::Rect frame = {});
    ZWLapMenuController(Key key, platform::Rect frame);

    // ---- Sections ------------------------------------------------------------------------
    // In stack order (after the last arrangement); owned.
    const std::vector<std::shared_ptr<ZWLapMenuView>>& inspectorViews() const { return m_sections; }
    // Adds the section at the end (a section already here is left alone; one in another
    // stack leaves that stack first), arranges the stack, then expands or folds the section.
    void addInspectorView(const std::shared_ptr<ZWLapMenuView>& section, bool expanded);
    // The same, after setting the section's index.
    void addInspectorView(const std::shared_ptr<ZWLapMenuView>& section, int64_t index,
                          bool expanded);
    // Takes the section out of the stack and the view tree and arranges the stack; a section
    // that is not here is ignored.
    void removeInspectorView(const std::shared_ptr<ZWLapMenuView>& section);

    // ---- Layout --------------------------------------------------------------------------
    // Sorts by index (stable), sizes the stack (updateBounds) and places the sections from
    // the top at the stack's width, each under the one before; a folded section's bottom
    // line and the next one's top line coincide (one point up). Through the animator with
    // isAnim.
    void arrangeViews();
    // Makes the stack as high as the sum of its sections' heights, as wide as it is, or as
    // the clip view when it is a scroll view's document; arranges nothing.
    void updateBounds();
    // Section frame changes and body hiding go through the animator.
    bool isAnim() const { return m_isAnim; }
    void setIsAnim(bool on) { m_isAnim = on; }

    bool isFlipped() const override { return true; }
    // A new size arranges the sections again.
    void setFrameSize(platform::Size size) override;

private:
    std::vector<std::shared_ptr<ZWLapMenuView>> m_sections;
    bool m_isAnim = false;
};
