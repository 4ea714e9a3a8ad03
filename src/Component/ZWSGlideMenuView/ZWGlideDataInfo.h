// One picture of a glide menu: its name (the cell's title), the group it belongs to, its
// kind, its preview image and whether it is selected. The host makes them; the menu's groups
// and the cells that show them share them.
#pragma once

#include "platform/Image.h"

#include <memory>
#include <optional>
#include <string>

class ZWGlideDataInfo {
public:
    ZWGlideDataInfo(std::optional<std::string> name, std::shared_ptr<platform::Image> image)
        : name(std::move(name)), previewImage(std::move(image)) {}

    // Shown as the cell's title and matched by the menu's selectItem.
    std::optional<std::string> name;
    // The group's name as the host gave it to the menu; selectItem matches only items whose
    // styleName is the group asked for, so a new item (none) is never matched.
    std::optional<std::string> styleName;
    // Below 100: a click selects the item and clears every other item of the menu. 100 and
    // above: a click is only reported.
    int type = 0;
    // The cell's picture.
    std::shared_ptr<platform::Image> previewImage;
    bool isSelected = false;

    static constexpr int kReportOnlyType = 100;
    bool isSelectable() const { return type < kReportOnlyType; }
};

using ZWGlideDataInfoPtr = std::shared_ptr<ZWGlideDataInfo>;
