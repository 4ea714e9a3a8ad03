// A row of the glide list: draws its preview image, or its highlight image when selected,
// and the word "group" on rows that hold others.
#pragma once

#include "ElseObj/ZWTreeNode.h"
#include "platform/Image.h"
#include "platform/View.h"

#include <memory>

class ZWGlideItemView : public platform::View {
public:
    // frame: the list's coordinates.
    explicit ZWGlideItemView(platform::Rect frame = {}) : View(frame) {}
    ~ZWGlideItemView() override;

    // The node the row presents. Held weakly: the tree owns its nodes and a node its row
    // view, so a row outliving its node reads nullptr. Setting a different node makes this
    // view that node's itemView (and takes it from the old node, if it was the old node's).
    ZWTreeNodePtr dataInfo() const { return m_dataInfo.lock(); }
    void setDataInfo(const ZWTreeNodePtr& node);

    // Drawn over the bounds when not selected. Shared images are drawn as they are; the
    // row never changes them.
    const platform::ImagePtr& previewImage() const { return m_previewImage; }
    void setPreviewImage(platform::ImagePtr image);

    bool isSelected() const { return m_isSelected; }
    // A change is written into the node too and redraws the row; the current value does
    // nothing.
    void setIsSelected(bool selected);

    // The row's own drawing (no subviews) in a new image of its bounds size; nullptr for an
    // empty row.
    virtual platform::ImagePtr getDragImage();

    void drawRect(platform::Rect dirty) override;

protected:
    // Drawn over the bounds when selected; a subclass fills it. Without one a selected row
    // draws nothing.
    const platform::ImagePtr& hightImage() const { return m_hightImage; }
    void setHightImage(platform::ImagePtr image);

private:
    std::weak_ptr<ZWTreeNode> m_dataInfo;
    platform::ImagePtr m_previewImage;
    platform::ImagePtr m_hightImage;
    bool m_isSelected = false;
};
