// The menu item payload.
#include "Component/ZWPopMenu/ZWMenuData.h"

std::shared_ptr<ZWMenuData> ZWMenuData::dataWithTitle(std::string title, int type) {
    auto data = std::make_shared<ZWMenuData>();
    data->setTitleStr(std::move(title));
    data->setType(type);
    return data;
}

std::string ZWMenuData::description() const {
    // A title that was never set prints as "(null)", so it differs from an empty title, which
    // prints as nothing.
    return ZWObject::description() + " " + (m_titleStr ? *m_titleStr : "(null)") + " type " +
           std::to_string(m_type);
}
