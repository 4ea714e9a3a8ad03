// The glide list: a vertical list of picture rows that the user reorders by dragging, and
// groups by dropping one row onto another; a click on a group row folds or unfolds it, and
// a group left with fewer than two members dissolves. The rows are a tree of ZWTreeNode
// under an invisible root; each node's itemView is its row. Coordinates are the list's own,
// flipped: y grows downwards from the top row.
#pragma once

#include "Component/ZWGlideListView/ZWGlideItemView.h"
#include "Component/ZWGlideListView/ZWGlideListLayout.h"
#include "ElseObj/ZWTreeNode.h"
#include "platform/DragSession.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Supplies the list's row views.
struct ZWGlideListDelegate {
    virtual ~ZWGlideListDelegate() = default;
    // The row for node, placed at rect (list coordinates); nullptr lets the list make a
    // plain ZWGlideItemView. Group rows the list makes on a drop are asked for here too
    // (their node has no data).
    virtual std::shared_ptr<ZWGlideItemView> getGlideItemView(const ZWTreeNodePtr& node,
                                                              platform::Rect rect) {
        return nullptr;
    }
};

class ZWGlideListView : public platform::View, public platform::DraggingSource {
public:
    // frame: superview coordinates. Registers for dragged images and file names.
    explicit ZWGlideListView(platform::Rect frame = {});
    ~ZWGlideListView() override;

    bool isFlipped() const override { return true; }

    // ---- Content ---------------------------------------------------------------------
    // The invisible root (level 0, expanded); its children are the top-level rows.
    const ZWTreeNodePtr& rootNode() const { return m_rootNode; }
    // Not owned: the list keeps a weak reference.
    std::shared_ptr<ZWGlideListDelegate> glideDelegate() const { return m_delegate.lock(); }
    void setGlideDelegate(const std::shared_ptr<ZWGlideListDelegate>& d) { m_delegate = d; }
    // Appends a top-level row for data, selects it, lays out with animation and scrolls the
    // end of the list into view. Returns its node; nothing happens (nullptr) for no data.
    ZWTreeNodePtr andChildWithData(const ZWObjectPtr& data);
    // For filling a list in one go: appends a row for data (which may be empty, for a group
    // row) to parent's members (the root when nullptr), without selecting, laying out or
    // scrolling; call layoutSubviews once afterwards. A parent that is not in this list's
    // tree gets nothing (nullptr). New rows start folded; a group row shows its members
    // once expanded (setIsExpand on its node).
    ZWTreeNodePtr andChildWithData(const ZWObjectPtr& data, const ZWTreeNodePtr& parent);
    // The row view for node at rect: the delegate's, or a plain ZWGlideItemView.
    std::shared_ptr<ZWGlideItemView> getGlideItemView(const ZWTreeNodePtr& node,
                                                      platform::Rect rect);

    // ---- Layout ----------------------------------------------------------------------
    // Places the rows of the expanded part of the tree, depth first, row k at y = 4 + 58 k
    // (through the animators, in one 0.35 s group, when animated), makes the list
    // 4 + 58 × rows high, and shows just those rows: members of folded groups, at any depth,
    // are hidden.
    void layoutSubviews(bool animated);
    // The rows the last layout placed, top to bottom: row index i is showViewArr()[i].
    const std::vector<std::shared_ptr<ZWGlideItemView>>& showViewArr() const {
        return m_showViewArr;
    }
    // The template row (4, 0, width − 8, 54), following the list's width (never negative).
    platform::Rect getFirstRect();
    // The frame of row index (list coordinates), or the template row for an index outside.
    platform::Rect getRectFromIndex(int index);
    // The first laid-out row whose frame holds p (list coordinates), or nullptr.
    std::shared_ptr<ZWGlideItemView> getItemFromPoint(platform::Point p) const;
    // The row index of a row view, −1 when it is not laid out.
    int indexOfRow(const ZWGlideItemView* row) const;

    // ---- Selection -------------------------------------------------------------------
    // Selects that row and deselects every other (the nodes follow); nullptr does nothing.
    void setSeleteView(const std::shared_ptr<platform::View>& view);
    // The selected row, if any.
    std::shared_ptr<ZWGlideItemView> selectedRow() const;

    // ---- Drop position and drop ------------------------------------------------------
    // The pointer in list coordinates (the running drag's pointer while one runs).
    platform::Point getDragPoint(platform::Point unused) const;
    // The drop position for p (list coordinates) among the laid-out rows.
    void getdragIndex(platform::Point p, int* index, int* type) const;
    // Updates the drop position from the pointer (getDragPoint) and redraws when it
    // changed. The list's own drop handling measures the point the drag reports instead.
    void checkDisPlay(platform::Point unused);
    // Moves the dragged row to the drop position: in front of a row (also one in another
    // group), onto a group (as its last member), or onto a single row, which makes a new
    // group of the two; a group left with one member gives it its place, with none it goes.
    // Nothing for a drop on the dragged row itself or inside it; a drop below the last row
    // only lays out again.
    void changeView();
    bool isDraging() const { return m_isDraging; }
    int dragIndex() const { return m_dragIndex; }
    // 0: in front of row dragIndex; 1: onto it.
    int dragInType() const { return m_dragInType; }
    // The row of the drag from this list that is running, nullptr between drags.
    std::shared_ptr<ZWGlideItemView> currDragView() const { return m_currDragView.lock(); }
    // The image of the last drag (the row at 0.3 opacity).
    const platform::ImagePtr& dragImage() const { return m_dragImage; }

    // ---- View hooks ------------------------------------------------------------------
    void drawRect(platform::Rect dirty) override;
    void setFrameSize(platform::Size size) override;
    void mouseDown(const platform::Event& e) override;
    // A move of 5 points or more along either axis from the press starts a drag of the
    // row pressed (an empty row or empty space starts none).
    void mouseDragged(const platform::Event& e) override;
    // A click on a row folds or unfolds it and selects it.
    void mouseUp(const platform::Event& e) override;
    // Keyboard: the list is one stop of the key-view loop. Up and Down select the row above
    // or below, Home and End the first and last; Right unfolds a folded group, Left folds an
    // unfolded one (or selects the group holding the row); Space and Return fold or unfold
    // the selected row as a click does; Alt with Up or Down moves the selected row (with its
    // members) one place up or down among its neighbours, and out of its group past the
    // group's first or last member.
    bool acceptsFirstResponder() const override;
    platform::Rect focusRingRect() const override;
    void keyDown(const platform::Event& e) override;

    // ---- Drag destination: only the list's own running row drag is taken -------------
    uint64_t draggingEntered(platform::DraggingInfo& info) override;
    uint64_t draggingUpdated(platform::DraggingInfo& info) override;
    void draggingExited(platform::DraggingInfo& info) override;
    bool prepareForDragOperation(platform::DraggingInfo& info) override;
    bool performDragOperation(platform::DraggingInfo& info) override;

    // ---- Drag source -----------------------------------------------------------------
    void draggedImageEndedAt(platform::Image* image, platform::Point screenPoint,
                             uint64_t operation) override;

private:
    std::shared_ptr<ZWGlideListView> self();
    // Makes node's row at the template rect and adds it as a subview.
    std::shared_ptr<ZWGlideItemView> makeRow(const ZWTreeNodePtr& node, platform::Rect rect);
    // Whether info is the row drag this list started and is still running.
    bool isOwnRowDrag(platform::DraggingInfo& info) const;
    // Entered or updated: the drop position and indicator for the list's own row drag,
    // none for every other.
    uint64_t trackOwnRowDrag(platform::DraggingInfo& info);
    // The drop position for p (list coordinates); redraws when it changed.
    void showDropAt(platform::Point p);
    // Performs the drop of moved at the position; see changeView.
    void moveRow(const std::shared_ptr<ZWGlideItemView>& moved, ZWGlideListLayout::DropPosition at);
    // After moved's node left oldParent: dissolves oldParent when it holds fewer than two
    // rows, selects moved and lays out with animation.
    void finishMove(const std::shared_ptr<ZWGlideItemView>& moved, const ZWTreeNodePtr& oldParent);
    // Alt with an arrow: the selected row one place up (−1) or down (1) among its
    // neighbours, out of its group past the group's ends.
    void stepRow(const std::shared_ptr<ZWGlideItemView>& row, int direction);
    // Brings the row into the visible part of the list.
    void scrollRowToVisible(const ZWGlideItemView& row);

    ZWTreeNodePtr m_rootNode;
    std::weak_ptr<ZWGlideListDelegate> m_delegate;
    std::vector<std::shared_ptr<ZWGlideItemView>> m_showViewArr;
    platform::Rect m_firstViewRect;
    std::optional<platform::Event> m_mouseDownEvent;
    std::weak_ptr<ZWGlideItemView> m_currDragView;
    // The sequence number of the drag session m_currDragView belongs to.
    int64_t m_dragSequence = 0;
    platform::ImagePtr m_dragImage;
    bool m_isDraging = false;
    int m_dragIndex = 0;
    int m_dragInType = 0;
};
