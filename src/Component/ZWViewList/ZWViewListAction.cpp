// Point conversion for the view list's event handling.
#include "Component/ZWViewList/ZWViewListAction.h"

#include "platform/View.h"

platform::Point ZWViewListAction::getPointFromParEvent(const platform::Event& e,
                                                       const platform::View& view) {
    // From the window itself: a flipped content view must not turn the point over.
    return view.convertPointFromView(e.locationInWindow, nullptr);
}
