// A file-drop view: an image background view that takes files dragged onto it (from this
// application or from the file manager and other programs), filtered by extension and by
// whether folders may come along, and hands the dropped paths to its delegate.
#pragma once

#include "Component/Standard/ZWImageBgView.h"

#include <string>
#include <vector>

class ZWRecDragView;

// The image background view's delegate, told of dropped files as well.
struct ZWRecDragViewDelegate : ZWImageBgViewDelegate {
    // After a drop the view took: the local paths in the order the drag listed them (byte
    // strings; a name need not be UTF-8).
    virtual void OnDragEnd(ZWRecDragView& view, const std::vector<std::string>& fileArrs) {}
};

class ZWRecDragView : public ZWImageBgView {
public:
    // frame: superview coordinates. Registers for file-name drags; drops are allowed.
    explicit ZWRecDragView(platform::Rect frame = {});

    // ---- Settings (plain stores) -------------------------------------------------------
    // Whether drops are taken at all; false shows no drop indication and ignores drops.
    bool isAllowRecDrag() const { return m_isAllowRecDrag; }
    void setIsAllowRecDrag(bool a) { m_isAllowRecDrag = a; }
    // Accepted extensions without the dot ("png", "JPG"), compared without case. Empty: no
    // file is accepted (folders still may be, with isAllowDir).
    const std::vector<std::string>& superFileTypes() const { return m_superFileTypes; }
    void setSuperFileTypes(std::vector<std::string> types) { m_superFileTypes = std::move(types); }
    // Kept for the host; the view does not draw it.
    const platform::ImagePtr& defaultImage() const { return m_defaultImage; }
    void setDefaultImage(platform::ImagePtr image) { m_defaultImage = std::move(image); }
    // True: every file-name drag is taken without looking at its files.
    bool isAllowAll() const { return m_isAllowAll; }
    void setIsAllowAll(bool a) { m_isAllowAll = a; }
    // Whether folders may be among the dropped items.
    bool isAllowDir() const { return m_isAllowDir; }
    void setIsAllowDir(bool a) { m_isAllowDir = a; }
    // An acceptable drag is over the view.
    bool isDraging() const { return m_isDraging; }

    // ---- Checks ------------------------------------------------------------------------
    // Whether an extension (without the dot) is one of superFileTypes, ignoring case.
    bool checkFileType(const std::string& extension) const;
    // Whether the dragged files may be dropped: every one a folder (when isAllowDir) or a
    // file with an accepted extension (std::filesystem's extension of its name, so
    // "a.tar.gz" is "gz" and ".profile" has none). A list naming no local file is refused.
    bool checkDragFile(platform::DraggingInfo& info) const;

    // ---- Drag and drop (destination) ---------------------------------------------------
    uint64_t draggingEntered(platform::DraggingInfo& info) override;
    uint64_t draggingUpdated(platform::DraggingInfo& info) override;
    void draggingExited(platform::DraggingInfo& info) override;
    bool prepareForDragOperation(platform::DraggingInfo& info) override { return true; }
    // Hands the paths to the delegate's OnDragEnd; false when drops are not allowed.
    bool performDragOperation(platform::DraggingInfo& info) override;

private:
    uint64_t answerDrag(platform::DraggingInfo& info);

    bool m_isAllowRecDrag = true;
    std::vector<std::string> m_superFileTypes;
    platform::ImagePtr m_defaultImage;
    bool m_isDraging = false;
    bool m_isAllowAll = false;
    bool m_isAllowDir = false;
};
