// The framework's toolbar item: a toolbar item (platform/Toolbar.h) that skins and hosts
// create by the framework's name; it behaves exactly as the toolkit's item.
#pragma once

#include "platform/Toolbar.h"

class ZWToolbarItem : public platform::ToolbarItem {
public:
    using ToolbarItem::ToolbarItem;
};
