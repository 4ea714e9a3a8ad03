// The payload of a menu item node: what the drawn menu lists and the native pop menus
// read from each node of their item tree.
#pragma once

#include "ElseObj/ZWObject.h"

#include <memory>
#include <optional>
#include <string>

class ZWMenuData : public ZWObject {
public:
    ZWMenuData() = default;
    // A data object with a title and a type, the rest at their defaults.
    static std::shared_ptr<ZWMenuData> dataWithTitle(std::string title, int type);

    // The item's text; none draws and lists as "".
    const std::optional<std::string>& titleStr() const { return m_titleStr; }
    void setTitleStr(std::optional<std::string> s) { m_titleStr = std::move(s); }
    // 0: the item holds a sub-menu (its node's children); any other value: a command.
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // A separator is drawn along the bottom edge of the item (menu lists only).
    bool isNeedSepretor() const { return m_isNeedSepretor; }
    void setIsNeedSepretor(bool v) { m_isNeedSepretor = v; }
    // Kept for the host.
    bool isEnable() const { return m_isEnable; }
    void setIsEnable(bool v) { m_isEnable = v; }
    bool isVisable() const { return m_isVisable; }
    void setIsVisable(bool v) { m_isVisable = v; }
    // Whether a native menu built from this node shows a state column.
    bool isShowState() const { return m_isShowState; }
    void setIsShowState(bool v) { m_isShowState = v; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    std::string description() const override;

private:
    std::optional<std::string> m_titleStr;
    int m_type = 0;
    bool m_isNeedSepretor = false;
    bool m_isEnable = false;
    bool m_isVisable = false;
    bool m_isShowState = false;
    int m_tag = 0;
};

using ZWMenuDataPtr = std::shared_ptr<ZWMenuData>;
