// An image view with a skin name that reports double clicks.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/ImageView.h"

#include <functional>

class ZWImageView : public platform::ImageView, public ZWComponent {
public:
    using DoubleAction = std::function<void(ZWImageView& sender)>;

    explicit ZWImageView(platform::Rect frame = {}, platform::ImagePtr image = nullptr)
        : ImageView(frame, std::move(image)) {}

    // Called with the view on a double click; empty: double clicks are ignored.
    const DoubleAction& doubleAction() const { return m_doubleAction; }
    void setDoubleAction(DoubleAction action) { m_doubleAction = std::move(action); }

    // Runs the double action, if any.
    void sendDoubleClick();
    // A second click runs the double action; other presses go on up the responder chain.
    // Touchpad gestures (magnifyWithEvent, rotateWithEvent, swipeWithEvent and the begin
    // and end of a gesture) go on up as well, for a subclass to take.
    void mouseDown(const platform::Event& e) override;

private:
    DoubleAction m_doubleAction;
};
