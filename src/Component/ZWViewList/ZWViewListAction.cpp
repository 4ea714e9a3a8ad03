// Point conversion for the view list's event handling.
#include "Component/ZWViewList/ZWViewListAction.h"

#include "platform/View.h"
#include "platform/Window.h"

platform::Point ZWViewListAction::getPointFromParEvent(const platform::Event& e,
                                                       const platform::View& view) {
    const platform::View* content = e.window ? e.window->contentView() : nullptr;
    return view.convertPointFromView(e.locationInWindow, content);
}
