// The skinnable pop-up button: the toolkit's pop-up button with a skin name.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/PopUpButton.h"

class ZWPopUpButton : public platform::PopUpButton, public ZWComponent {
public:
    using platform::PopUpButton::PopUpButton;
};
