// The framework's tip notifications: controls post them when the pointer enters or leaves
// them; the host observes them and shows or hides its tip window.
#pragma once

namespace platform {
class View;
}

inline constexpr const char* kZWNotifyShowTipName = "ZWNotifyShowTipNameStr";
inline constexpr const char* kZWNotifyHideTipName = "ZWNotifyHideTipNameStr";

class ComAction {
public:
    // Posts "ZWNotifyShowTipNameStr" on the default center with object = sender and
    // userInfo {"SuperView": the super view, "btnID": btnId}; with no super view the
    // userInfo is empty.
    static void sendMessageShowTip(platform::View* superView, int btnId, platform::View* sender);
    // Posts "ZWNotifyHideTipNameStr" with no object and no userInfo.
    static void sendMessageHideTip();
};
