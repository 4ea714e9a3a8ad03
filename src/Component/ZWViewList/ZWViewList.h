// The view list: host data objects shown as a grid of item views inside a scroll view,
// paged side by side or stacked, with selection, reordering by drag, removal by dragging
// out of the window and file drops. Coordinates are the list's own (not flipped: the
// first row of a page has the largest y).
#pragma once

#include "Component/ZWViewList/DragRectObj.h"
#include "Component/ZWViewList/ZWViewListItemV.h"
#include "Component/ZWViewList/ZWViewListLayout.h"
#include "Component/ZWViewList/ZWViewListNodeInfo.h"
#include "Component/ZWViewList/ZWViewListPlacement.h"
#include "platform/Color.h"
#include "platform/DragSession.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class ZWViewList;

// The height (points) of the window's title strip above its content: an item dragged from
// the list and let go over the content or this strip is still in the window, not removed.
inline constexpr double kTitleStripHeight = 22;

// Told of what happens in the list. Every message has an empty default; the list sends the
// plain form first, then the form with the list as last argument.
struct ZWViewListDelegate {
    virtual ~ZWViewListDelegate() = default;
    // The view presenting data, placed at rect (list coordinates); nullptr lets the list
    // make a plain ZWViewListItemV.
    virtual std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr& data,
                                                         platform::Rect rect) {
        return nullptr;
    }
    virtual std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr& data,
                                                         platform::Rect rect, ZWViewList& sender) {
        return nullptr;
    }
    virtual void OnSelectedView(ZWViewListItemV* view, const ZWObjectPtr& data) {}
    virtual void OnSelectedView(ZWViewListItemV* view, const ZWObjectPtr& data,
                                ZWViewList& sender) {}
    virtual void OnMoveView(const ZWObjectPtr& data, int index) {}
    virtual void OnMoveView(const ZWObjectPtr& data, int index, ZWViewList& sender) {}
    virtual void OnDelView(const ZWObjectPtr& data) {}
    virtual void OnDelView(const ZWObjectPtr& data, ZWViewList& sender) {}
    // Files dropped at index (−1 when no position applies).
    virtual void andViewsByPb(const std::vector<std::string>& paths, int index) {}
    virtual void andViewsByPb(const std::vector<std::string>& paths, int index,
                              ZWViewList& sender) {}
    virtual void andViewByPb(const ZWObjectPtr& object, int index) {}
    virtual void andViewByPb(const ZWObjectPtr& object, int index, ZWViewList& sender) {}
    // The bytes put on the pasteboard for an item drag; nullopt uses the drag image (TIFF).
    virtual std::optional<std::vector<uint8_t>> GetDragData(const ZWObjectPtr& data,
                                                            ZWViewList& sender) {
        return std::nullopt;
    }
};

class ZWViewList : public platform::View, public platform::DraggingSource {
public:
    // frame: superview coordinates. The drag type is made from it here.
    explicit ZWViewList(platform::Rect frame = {});
    ~ZWViewList() override;

    // ---- Configuration (before adding items) ---------------------------------------
    // Not owned. Makes the list the scroll view's document view and sizes it to the
    // content rect; a borderless scroll view sets srcBorndWide to 0.
    void setImageScrollView(const std::shared_ptr<platform::ScrollView>& scrollView);
    std::shared_ptr<platform::ScrollView> imageScrollView() const { return m_scrollView.lock(); }
    // Stored as given; below 1 makes layout do nothing.
    void setRow(int rows, int columns);
    int rowCount() const { return m_rowCount; }
    int counmCount() const { return m_counmCount; }
    // Each gap is stored only when it is 0 or more.
    void setFramePad(float x, float y);
    float x_padding() const { return m_xPadding; }
    float y_padding() const { return m_yPadding; }
    int srcBorndWide() const { return m_srcBorndWide; }
    void setSrcBorndWide(int w) { m_srcBorndWide = w; }
    // 0: pages side by side (horizontal scrolling); anything else: stacked (vertical).
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    bool isAnimate() const { return m_isAnimate; }
    void setIsAnimate(bool on) { m_isAnimate = on; }
    bool isEnable() const { return m_isEnable; }
    void setIsEnable(bool on) { m_isEnable = on; }
    bool isCanDrag() const { return m_isCanDrag; }
    void setIsCanDrag(bool on) { m_isCanDrag = on; }
    bool isCanDragFile() const { return m_isCanDragFile; }
    // Registers the dragged types again: the list's own type, plus file names when on.
    void setIsCanDragFile(bool on);
    bool isCanRemove() const { return m_isCanRemove; }
    void setIsCanRemove(bool on) { m_isCanRemove = on; }
    // Stored only; the list does not consult it.
    bool isCanMove() const { return m_isCanMove; }
    void setIsCanMove(bool on) { m_isCanMove = on; }
    const std::vector<std::string>& superFileTypes() const { return m_superFileTypes; }
    // Extensions without the dot (png), compared without regard to case.
    void setSuperFileTypes(std::vector<std::string> types) { m_superFileTypes = std::move(types); }
    const std::shared_ptr<platform::Image>& bgImage() const { return m_bgImage; }
    void setBgImage(std::shared_ptr<platform::Image> image) { m_bgImage = std::move(image); }
    const std::optional<platform::Color>& bgColor() const { return m_bgColor; }
    void setBgColor(std::optional<platform::Color> c) { m_bgColor = c; }
    platform::Color dragLineColor() const { return m_dragLineColor; }
    void setDragLineColor(platform::Color c) { m_dragLineColor = c; }
    // Not owned: the list keeps a weak reference.
    std::shared_ptr<ZWViewListDelegate> viewListDelegate() const { return m_delegate.lock(); }
    void setViewListDelegate(const std::shared_ptr<ZWViewListDelegate>& d) { m_delegate = d; }
    // The pasteboard type of the list's item drags: "ZWViewList_DragType{{x, y}, {w, h}}".
    const std::string& dragTypeStr() const { return m_dragTypeStr; }

    // ---- Content ---------------------------------------------------------------------
    // Inserts an item at index (outside 0..count appends) and lays out.
    void addView(const ZWObjectPtr& data, int index);
    // The same without the layout (for many additions followed by refreshSubview).
    void addViewNoRefresh(const ZWObjectPtr& data, int index);
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr& data, platform::Rect rect);
    std::shared_ptr<ZWViewListItemV> getItemView2(const ZWObjectPtr& data, platform::Rect rect);
    // The frame a new item at index starts from (recompute) or the last one computed.
    platform::Rect getFirstViewRect(bool recompute, int index);
    platform::Rect firstViewRect() const { return m_firstViewRect; }
    void reloadData();
    void reloadDataByData(const ZWObject* data);
    // Lays out again (drop zones kept) and reloads every item.
    void refreshSubview();
    // Removes every subview (host-added ones too), every item and drop zone, the
    // selection and the dragged item.
    void removeAllData();
    const std::vector<ZWViewListNodeInfoPtr>& subDataArrs() const { return m_items; }
    // The first item (display order) whose data is that very object.
    ZWViewListNodeInfoPtr getNodeFromData(const ZWObject* data) const;
    std::shared_ptr<ZWViewListItemV> getViewByData(const ZWObject* data) const;
    // Places every item view; rebuildDropZones rebuilds viewDragRects.
    void layoutSubviews(bool rebuildDropZones);
    const std::vector<DragRectObj>& viewDragRects() const { return m_dragRects; }
    // Horizontal paging by the visible width less 2 points, animated.
    void moveToNext();
    void moveToPro();

    // ---- Selection and removal -------------------------------------------------------
    // Selects node (nullptr clears), scrolls it into view, tells the delegate.
    void setSeleteView(const ZWViewListNodeInfoPtr& node);
    void selectedByData(const ZWObject* data);
    ZWViewListNodeInfoPtr currSelNode() const { return m_selected.lock(); }
    // Removes node's view and record, tells the delegate, hands the focus to the next
    // item; lays out in every case.
    void removeByNode(const ZWViewListNodeInfoPtr& node);
    void delViewByData(const ZWObject* data);

    // ---- Hit testing and drop position -----------------------------------------------
    // The first item view (subview order) whose frame holds p (list coordinates).
    std::shared_ptr<ZWViewListItemV> getItemFromPoint(platform::Point p) const;
    // The pointer in list coordinates (the drag's pointer while one runs).
    platform::Point getDragPoint(platform::Point unused) const;
    // The drop position for p (list coordinates), see ZWViewListLayout::dropIndex.
    int getdragIndex(platform::Point p) const;
    // Updates dragIndex from the pointer (getDragPoint), suppressing positions that would
    // not move the item being dragged. The list's own drop handling measures the point the
    // drag it is given reports instead.
    void checkDisPlay(platform::Point unused);
    // Moves the dragged item to dragIndex.
    void changeView();
    bool isDraging() const { return m_isDraging; }
    int dragIndex() const { return m_dragIndex; }
    // The item view of the running drag from this list, nullptr between drags.
    std::shared_ptr<ZWViewListItemV> currDragView() const { return m_currDragView.lock(); }
    const std::shared_ptr<platform::Image>& dragImage() const { return m_dragImage; }
    platform::Point dragImagePoint() const { return m_dragImagePoint; }
    platform::Rect parDragFrame() const { return m_parDragFrame; }

    // ---- Files -----------------------------------------------------------------------
    bool checkFileType(const std::string& extension) const;
    // True when every dropped file has an accepted extension (true without file names).
    bool checkDragFile(platform::DraggingInfo& info) const;

    // ---- Menu view -------------------------------------------------------------------
    // Owned; the list only moves it to the clicked item's top-left corner.
    void setMenuView(std::shared_ptr<platform::View> view) { m_menuView = std::move(view); }
    const std::shared_ptr<platform::View>& menuView() const { return m_menuView; }
    void showMenuView(platform::Rect itemFrame);

    // ---- Delegate wrappers (plain form, then the form with the list) -----------------
    void OnSelectedView(ZWViewListItemV* view, const ZWObjectPtr& data);
    void OnMoveView(const ZWObjectPtr& data, int index);
    void OnDelView(const ZWObjectPtr& data);
    void andViewsByPb(const std::vector<std::string>& paths, int index);
    void andViewByPb(const ZWObjectPtr& object, int index);
    std::optional<std::vector<uint8_t>> OnGetDragData(const ZWObjectPtr& data);

    // ---- View hooks ------------------------------------------------------------------
    void drawRect(platform::Rect dirty) override;
    void mouseDown(const platform::Event& e) override;
    void mouseDragged(const platform::Event& e) override;
    void mouseUp(const platform::Event& e) override;
    // Keyboard: while enabled the list takes the focus (unless controlsTakeKeyboardFocus
    // is off) as one stop of the key-view loop; the arrows move the selection as a click
    // would select (arrowSelection), with its scroll into view and the menu view. The ring
    // lies inside what shows of the list.
    bool acceptsFirstResponder() const override;
    platform::Rect focusRingRect() const override;
    void keyDown(const platform::Event& e) override;
    uint64_t draggingEntered(platform::DraggingInfo& info) override;
    uint64_t draggingUpdated(platform::DraggingInfo& info) override;
    void draggingExited(platform::DraggingInfo& info) override;
    bool prepareForDragOperation(platform::DraggingInfo& info) override;
    bool performDragOperation(platform::DraggingInfo& info) override;

    // ---- Drag source -----------------------------------------------------------------
    uint64_t draggingSourceOperationMaskForLocal(bool isLocal) override;
    void draggedImageMovedTo(platform::Image* image, platform::Point screenPoint) override;
    void draggedImageEndedAt(platform::Image* image, platform::Point screenPoint,
                             uint64_t operation) override;

    // The geometry inputs of the current configuration.
    ZWViewListLayout::Settings layoutSettings() const;

    void willRemoveSubview(platform::View* subview) override;

private:
    std::shared_ptr<ZWViewList> self();
    void insertItem(const ZWObjectPtr& data, int index, bool layout);
    // The item being dragged from this list, if its drag is this list's own.
    bool isOwnItemDrag(platform::DraggingInfo& info) const;
    bool acceptsDrag(platform::DraggingInfo& info) const;
    // An accepted drag is over the list: the marker shows where it would land.
    template <class Send> void tellDelegate(Send&& send);
    void trackAcceptedDrag(platform::DraggingInfo& info);
    // checkDisPlay for p (list coordinates).
    void showDropAt(platform::Point p);
    int64_t indexOfNode(const ZWViewListNodeInfo* node) const;
    void setDropZones(std::vector<DragRectObj> zones);
    // Brings m_layout to the layout of the current items; false when there is none. True in
    // `shortened` when the last layout was kept less its last frames.
    bool updateLayout(bool& shortened);
    // The pointer in the source window's coordinates from the image's screen point.
    platform::Point windowPointOfImage(platform::Point screenPoint) const;

    std::vector<ZWViewListNodeInfoPtr> m_items;
    int m_rowCount = 3;
    int m_counmCount = 5;
    int m_srcBorndWide = 2;
    float m_xPadding = 10;
    float m_yPadding = 10;
    std::weak_ptr<platform::ScrollView> m_scrollView;
    int m_style = 0;
    std::weak_ptr<ZWViewListDelegate> m_delegate;
    platform::Rect m_firstViewRect;
    std::vector<DragRectObj> m_dragRects;
    // Over m_dragRects, built at the first drop-position query after they change.
    mutable std::optional<ZWViewListLayout::DropZoneIndex> m_dropZoneIndex;
    std::weak_ptr<ZWViewListNodeInfo> m_selected;
    bool m_isDraging = false;
    int m_dragIndex = 0;
    platform::Color m_dragLineColor = platform::Color(0, 0, 1);
    bool m_isAnimate = true;
    bool m_isEnable = true;
    bool m_isCanDrag = true;
    bool m_isCanDragFile = true;
    bool m_isCanRemove = true;
    bool m_isCanMove = true;
    std::vector<std::string> m_superFileTypes;
    std::string m_dragTypeStr;
    std::shared_ptr<platform::View> m_menuView;
    std::optional<platform::Event> m_mouseDownEvent;
    std::weak_ptr<ZWViewListItemV> m_currDragView;
    std::shared_ptr<platform::Image> m_dragImage;
    platform::Point m_dragImagePoint;
    platform::Rect m_parDragFrame;
    std::shared_ptr<platform::Image> m_bgImage;
    std::optional<platform::Color> m_bgColor;
    // The last layout and its inputs. A removal keeps the pages and the settings, and then
    // the first items' frames do not change: they are kept, not computed again.
    ZWViewListLayout::Layout m_layout;
    ZWViewListLayout::Settings m_layoutSettings;
    bool m_hasLayout = false;
    // m_dragRects were built from m_layout's frames, so the first of them are the zones of
    // a shortened layout.
    bool m_zonesFollowLayout = false;
    uint64_t m_layoutCount = 0; // layouts begun, to see one run inside another
    // The records the last layout left at their targets: a shortened layout need not set
    // those items' frames again.
    ZWViewListPlacement m_placement;
    // Item views taken out of the list while a layout pass calls their hooks are kept until
    // the pass ends: the pass holds no reference of its own to each view.
    int m_layoutDepth = 0;
    std::vector<platform::ViewPtr> m_leftDuringLayout;
    // Records added at the end since the last layout: they displace no item, so with
    // animation on they appear at their place instead of sliding from the last item's
    // (which, in a list filled in one go, is still at the first slot). Compared, never
    // followed.
    std::unordered_set<const ZWViewListNodeInfo*> m_appearInPlace;
};
