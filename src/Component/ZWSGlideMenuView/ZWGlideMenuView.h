// The glide menu: an accordion of named picture groups. One button per group stands in a
// column; the buttons up to the open group's stay at the top, the later ones go to the
// bottom, and the picture area between them shows the open group's items as a grid of
// cells. A click on a cell selects its item across all groups and tells the delegate.
// Its look comes from a skin folder (three button images and the settings file).
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "Component/ZWSGlideMenuView/ZWGlideButton.h"
#include "Component/ZWSGlideMenuView/ZWGlideDataInfo.h"
#include "Component/ZWSGlideMenuView/ZWGlideImageNode.h"
#include "Component/ZWSGlideMenuView/ZWGlideImageView.h"
#include "Component/ZWSGlideMenuView/ZWGlideMenuAtt.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Hears the menu's choices; every method is optional.
struct ZWGlideMenuViewDelegate {
    virtual ~ZWGlideMenuViewDelegate() = default;
    // item was clicked, activated by keyboard, or selected by name (selectItem). The menu
    // may be reloaded from here.
    virtual void glideMenuDidChange(const ZWGlideDataInfoPtr& item) {}
};

class ZWGlideMenuView : public platform::View, public ZWComponent, public ZWGlideImageViewDelegate {
public:
    // A group's items, shared with the host: items it appends show when the group opens
    // next.
    using ItemList = std::vector<ZWGlideDataInfoPtr>;
    using ItemListPtr = std::shared_ptr<ItemList>;

    // The button images' base names in the skin folder, for states 0, 1 and 2.
    static constexpr const char* kNormalImageName = "ZWGlideMenuView-nomal";
    static constexpr const char* kMoveImageName = "ZWGlideMenuView-move";
    static constexpr const char* kSelectImageName = "ZWGlideMenuView-select";
    // Larger skin images are not read.
    static constexpr std::size_t kSkinImageMaxBytes = 16 * 1024 * 1024;
    // Points around and between the cells of the grid.
    static constexpr float kCellSpace = 15;
    static constexpr float kRowSpace = 10;

    // frame: superview coordinates. No groups, no skin, one column, nothing open.
    explicit ZWGlideMenuView(platform::Rect frame = {});

    // ---- Skin ------------------------------------------------------------------------
    const std::optional<std::string>& skinPath() const { return m_skinPath; }
    // A different path (compared by value) is stored, menuAtt reads the folder's settings
    // file, and the kept button images are dropped: the next reload reads the new ones.
    void setSkinPath(std::optional<std::string> path);
    // The colours and indent; shared with every cell.
    const ZWGlideMenuAttPtr& menuAtt() const { return m_menuAtt; }
    // "<skinPath>/<name>.png" decoded: a regular file of at most kSkinImageMaxBytes.
    // nullptr without a skin path or a readable image.
    platform::ImagePtr getImageFromName(const std::string& name) const;
    // The button image of state 0 (normal), 1 (under the pointer) or 2 (open group), read
    // on first request and kept until the skin path changes; nullptr for other states. A
    // missing image is looked for again at the next request.
    platform::ImagePtr getImagefromState(int state);

    // ---- Groups ----------------------------------------------------------------------
    // Adds a group, shown from the next reloadData: its name (the button title), its items
    // and whether its cells show the item names. A name given again gets a second button;
    // both open the items given last.
    void addItem(const std::string& group, ItemListPtr items, bool showTile);
    // The group names in order; group k (from 1) is entry k − 1.
    const std::vector<std::string>& btnNameArrs() const { return m_btnNameArrs; }
    const std::map<std::string, ItemListPtr>& dataDic() const { return m_dataDic; }
    const std::map<std::string, bool>& hastitleArrs() const { return m_hastitleArrs; }
    // The group buttons of the last reload, button k carrying tag k.
    const std::vector<std::shared_ptr<ZWGlideButton>>& btnArrs() const { return m_btnArrs; }
    // Points of every group button's height.
    float btnHeight() const { return m_btnHeight; }
    // Grid columns, used at the next layout; below 1 leaves the cells where they are.
    int counmCount() const { return m_counmCount; }
    void setCounmCount(int count) { m_counmCount = count; }
    // Not owning.
    std::shared_ptr<ZWGlideMenuViewDelegate> mdelegate() const { return m_delegate.lock(); }
    void setMdelegate(std::weak_ptr<ZWGlideMenuViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // ---- Building and selecting ------------------------------------------------------
    // Makes the buttons and a new picture area (with the same document view) and opens
    // the last group, also when it was open already.
    void reloadData();
    // The open group (from 1); −1 before the first reload.
    int selectGroup() const { return m_selectGroup; }
    // Opens group g: nothing for the open group or a number outside 1..groups.
    void setSelectGroup(int group);
    // Every group button's action: opens the group of the sender's tag.
    void btnClick(platform::Control& sender);
    // Places the buttons and the picture area for the open group (own coordinates).
    void refreshBtn();
    // Rebuilds the grid with one cell per item, then lays it out.
    void initImageView(const ItemListPtr& items);
    // Places cells in document (document coordinates): cell i in column i mod counmCount,
    // row i div counmCount from the top, sized when the size changed; document takes the
    // content's height, scrolled to show its top when it is taller than the picture area.
    void layoutSubviews(const std::vector<platform::ViewPtr>& cells, platform::View& document);
    // The size of a cell width wide: its picture is width − 10 wide, as high as the image's
    // aspect gives (square without an image, or for one without a width or a height), with
    // 5 points below it and 22 more with names. Single precision; negative sizes are 0.
    static platform::Size getSubViewSize(float width, platform::Size imageSize, bool hasTitle);
    // Opens group `group` (an unknown name opens nothing) and, with an item name, selects
    // exactly the items of that name whose styleName is the group, tells the delegate of
    // the last one, and scrolls the selected cell to the picture area's lower edge.
    void selectItem(const std::optional<std::string>& group,
                    const std::optional<std::string>& item);
    // Scrolls the first selected cell's lower edge to the lower edge of the picture area,
    // as far as the document goes.
    void scrollToSelect(const std::vector<platform::ViewPtr>& cells, platform::View& document);
    // A cell was clicked: a selectable item becomes the only selected one of the menu; the
    // delegate hears of the item either way.
    void glideDidChangeImageView(const ZWGlideDataInfoPtr& item) override;

    // ---- Parts -----------------------------------------------------------------------
    // The picture area of the last reload (nullptr before), its document view (made by
    // the first reload and kept), and the nodes of the shown cells, in item order.
    const std::shared_ptr<platform::ScrollView>& imageScrollView() const {
        return m_imageScrollView;
    }
    const platform::ViewPtr& scrollContentView() const { return m_scrollContentView; }
    const std::vector<ZWGlideImageNodePtr>& imageNodes() const { return m_nodes; }

    // ---- Drawing and keys ------------------------------------------------------------
    // Fills with menuAtt's backGroundColor (none paints nothing).
    void drawRect(platform::Rect dirty) override;
    // The arrows move the focus between the cells of the grid, a column or a row at a
    // time, scrolling the new cell into view. The group buttons take Tab and Space.
    void keyDown(const platform::Event& e) override;

private:
    void applySelectGroup(int group);
    void updateKeyStop();
    bool showsTitles() const;

    std::optional<std::string> m_skinPath;
    ZWGlideMenuAttPtr m_menuAtt = std::make_shared<ZWGlideMenuAtt>();
    std::vector<std::string> m_btnNameArrs;
    std::map<std::string, ItemListPtr> m_dataDic;
    std::map<std::string, bool> m_hastitleArrs;
    std::vector<std::shared_ptr<ZWGlideButton>> m_btnArrs;
    float m_btnHeight = 30;
    int m_selectGroup = -1;
    int m_counmCount = 1;
    std::shared_ptr<platform::ScrollView> m_imageScrollView;
    platform::ViewPtr m_scrollContentView;
    std::vector<ZWGlideImageNodePtr> m_nodes;
    platform::ImagePtr m_btnNomalImg, m_btnMoveImg, m_btnSelectlImg;
    std::weak_ptr<ZWGlideMenuViewDelegate> m_delegate;
};
