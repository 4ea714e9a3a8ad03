// The drawn list of one menu list level: rows of item titles, the highlight under the
// pointer (or moved by the arrow keys), arrow rows and the wheel for lists taller than the
// screen allows, and the cascading sub-menu of an item that holds one.
#pragma once

#include "Component/ZWMenulist/ZWMenulistAtt.h"
#include "Component/ZWPopMenu/ZWMenuData.h"
#include "ElseObj/ZWTreeNode.h"
#include "platform/TrackingArea.h"
#include "platform/View.h"

#include <memory>

class ZWMenulistWindow;

// Told of a chosen command item: the top list tells its ZWMenulist, a sub-menu's list its
// parent list, which passes it on.
struct ZWMenulistSelectDelegate {
    virtual ~ZWMenulistSelectDelegate() = default;
    virtual void onMenulistSelected(const ZWTreeNodePtr& node) {}
};

class ZWMenulistView : public platform::View, public ZWMenulistSelectDelegate {
public:
    // frame: superview (window) coordinates.
    explicit ZWMenulistView(platform::Rect frame = {});
    ~ZWMenulistView() override;

    // ---- Items and appearance ------------------------------------------------------------
    // Sets the items and resets the scrolling state to the top.
    void setSubNodes(ZWTreeNodeArray nodes);
    const ZWTreeNodeArray& subNodes() const { return m_subNodes; }
    // Not retained.
    void setDelegate(std::weak_ptr<ZWMenulistSelectDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<ZWMenulistSelectDelegate> delegate() const { return m_delegate.lock(); }
    // Shared with the controller and every sub-menu.
    const ZWMenulistAttPtr& menulistAtt() const { return m_att; }
    void setMenulistAtt(ZWMenulistAttPtr att) { m_att = std::move(att); }
    // Whether items holding a sub-menu show its arrow and open it.
    bool hasSub() const { return m_hasSub; }
    void setHasSub(bool v) { m_hasSub = v; }

    // ---- Rows (view coordinates, y up; row 0 is the top row) -------------------------------
    // The row under p, or −1: rows from drawTotalCount on (and, without scrolling, from
    // totalCount on) hold nothing.
    int rowAtPoint(platform::Point p) const;
    // The index into subNodes of the item row r shows, or −1 for an arrow row or no item.
    int64_t itemIndexForRow(int row) const;
    // The strip of row r across the list.
    platform::Rect rowRect(int row) const;

    // ---- Scrolling -------------------------------------------------------------------------
    void upPro();
    void downPro();

    // ---- Sub-menus -------------------------------------------------------------------------
    // Opens the sub-menu of the item in row r (closing any other first).
    void displaySubMenu(int row);
    void hideSubMenu();
    void showSubMenu() {}
    // True only while the tag is set and the sub-menu window is visible.
    bool showSubTag() const;
    void setShowSubTag(bool v) { m_showSubTag = v; }
    // Created on first need and reused; null before.
    const std::shared_ptr<ZWMenulistWindow>& subMenuWin() const { return m_subMenuWin; }
    // Tells the delegate (keeping this view alive meanwhile).
    void PostSelectFunction(const ZWTreeNodePtr& node);
    // A choice in a sub-menu of this list, passed on up.
    void onMenulistSelected(const ZWTreeNodePtr& node) override;

    // ---- State, for hosts and tests --------------------------------------------------------
    int currentpos() const { return m_currentpos; }
    int totalCount() const { return m_totalCount; }
    int itemHeight() const { return m_itemHeight; }
    int maxWindowHeigh() const { return m_maxWindowHeigh; }
    int drawTotalCount() const { return m_drawTotalCount; }
    bool isNeedScroll() const { return m_isNeedScroll; }
    bool isShowUp() const { return m_isShowUp; }
    bool isShowDown() const { return m_isShowDown; }
    int firstIndex() const { return m_firstIndex; }
    int lastIndex() const { return m_lastIndex; }

    // ---- Drawing ---------------------------------------------------------------------------
    void drawRect(platform::Rect dirty) override;
    void drawSep(platform::Point p1, platform::Point p2);
    void deawAllow(platform::Point p1, platform::Point p2, platform::Point p3,
                   const std::optional<platform::Color>& color);
    void drawBorderPro(platform::Rect r);

    // ---- Events ----------------------------------------------------------------------------
    // Pointer motion highlights the row under it and opens its sub-menu at once.
    void mouseMoved(const platform::Event& e) override;
    void mouseEntered(const platform::Event& e) override { mouseMoved(e); }
    void mouseExited(const platform::Event& e) override { mouseMoved(e); }
    // A click scrolls on an arrow row, chooses a command, opens a sub-menu.
    void mouseDown(const platform::Event& e) override;
    void scrollWheel(const platform::Event& e) override;
    // Up and Down move the highlight (scrolling as needed), Right or Return opens the
    // highlighted sub-menu and moves into it, Return or Space chooses a command, Left or
    // Escape in a sub-menu goes back to its parent, Escape in the top menu closes it.
    void keyDown(const platform::Event& e) override;
    void updateTrackingAreas() override;
    bool acceptsFirstResponder() const override { return true; }
    // A click in a parent list acts while its sub-menu has the keyboard.
    bool acceptsFirstMouse(const platform::Event&) const override { return true; }

private:
    void trackPointer(platform::Point p);
    void redrawRow(int row);
    void setHighlight(int row);
    void activateRow(int row, bool fromKeyboard);
    void moveHighlight(int step);
    void highlightFirstItem();
    ZWMenulistWindow* menuWindow() const;
    const ZWMenuData* dataAt(int64_t index) const;

    ZWTreeNodeArray m_subNodes;
    std::weak_ptr<ZWMenulistSelectDelegate> m_delegate;
    ZWMenulistAttPtr m_att;
    bool m_hasSub = true;
    std::shared_ptr<ZWMenulistWindow> m_subMenuWin;
    bool m_showSubTag = false;
    int m_currentpos = -1;
    int m_prevPos = -1;
    int m_totalCount = 0;
    int m_itemHeight = 0;
    int m_maxWindowHeigh = 0;
    int m_drawTotalCount = 0;
    bool m_isNeedScroll = false;
    bool m_isShowUp = false;
    bool m_isShowDown = false;
    int m_firstIndex = 0;
    int m_lastIndex = 0;
    platform::TrackingAreaPtr m_trackingArea;
};

using ZWMenulistViewPtr = std::shared_ptr<ZWMenulistView>;
