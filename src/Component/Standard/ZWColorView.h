// A view hosting the shared colour panel's picker inside itself: it keeps the colour chosen
// there, shows the host's colour there, and tells its delegate of each change.
#pragma once

#include "Component/Standard/ZWImageBgView.h"
#include "platform/Color.h"
#include "platform/NotificationCenter.h"

#include <optional>

class ZWColorView;

// Found on the view's imgDelegate by dynamic_cast.
struct ZWColorViewDelegate : ZWImageBgViewDelegate {
    // A colour picked in the hosted panel, told on the run loop's next pass (never inside
    // the pick) and only while both the view and the delegate are still there.
    virtual void onChangeColorPro(ZWColorView& view, const platform::Color& color) {}
};

class ZWColorView : public ZWImageBgView {
public:
    // frame: superview coordinates. Takes the panel's content at once (initView).
    explicit ZWColorView(platform::Rect frame = {});
    // Gives the panel's content back to the panel when this view still holds it.
    ~ZWColorView() override;

    // Moves the panel's content into a container inset by 2 on every side, shifted 10
    // points down (its lowest 10 points cut off, a 10-point band left at the top), with the
    // swatch strip and the resize handle hidden. A view set up later takes the content
    // over; calling this again takes it back.
    void initView();
    // Whether the panel's content is inside this view now. Only then does the view follow
    // the panel and show its own colour there.
    bool isHostingPanel() const;

    // The chosen colour. Setting a different one shows it in the panel when this view hosts
    // it; a colour coming from the panel is not sent back.
    const std::optional<platform::Color>& selColor() const { return m_selColor; }
    void setSelColor(std::optional<platform::Color> color);
    // A frame of line width 2 along the bounds inset by 2; nullopt for none. Redisplays.
    const std::optional<platform::Color>& borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<platform::Color> color);
    // The container holding the panel's content (own coordinates: bounds inset by 2).
    const platform::ViewPtr& container() const { return m_container; }

    // A change notification from the panel.
    void OnColorChange(const platform::Notification& n);

    void drawRect(platform::Rect dirty) override;

private:
    platform::ViewPtr m_container;
    std::optional<platform::Color> m_selColor;
    std::optional<platform::Color> m_borderColor;
    bool m_isFillC = false;
    platform::Subscription m_panelChanges;
};
