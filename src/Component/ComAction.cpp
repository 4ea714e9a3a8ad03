// The tip notifications.
#include "Component/ComAction.h"

#include "platform/NotificationCenter.h"
#include "platform/View.h"

void ComAction::sendMessageShowTip(platform::View* superView, int btnId, platform::View* sender) {
    platform::ValueMap info;
    if (superView) {
        // Observers may compare the super view by identity or hold it while it lives.
        auto owned = superView->weak_from_this().lock();
        info["SuperView"] = owned ? platform::Value::object(owned) : platform::Value::pointer(superView);
        info["btnID"] = btnId;
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    if (auto keep = sender ? sender->weak_from_this().lock() : nullptr)
        center.post(kZWNotifyShowTipName, keep, std::move(info));
    else
        center.post(kZWNotifyShowTipName, sender, std::move(info));
}

void ComAction::sendMessageHideTip() {
    platform::NotificationCenter::defaultCenter().post(kZWNotifyHideTipName);
}
