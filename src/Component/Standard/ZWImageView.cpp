// Double clicks on a skinned image view.
#include "Component/Standard/ZWImageView.h"

void ZWImageView::sendDoubleClick() {
    if (!m_doubleAction) return;
    auto self = weak_from_this().lock(); // the action may remove the view
    auto action = m_doubleAction;        // and replace its action while it runs
    action(*this);
}

void ZWImageView::mouseDown(const platform::Event& e) {
    if (e.clickCount == 2) {
        sendDoubleClick();
        return;
    }
    ImageView::mouseDown(e);
}
