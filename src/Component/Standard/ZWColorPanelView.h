// A saturation and brightness square painted for one colour: a press marks a point and
// reports the colour painted under it.
#pragma once

#include "Component/Standard/ZWView.h"
#include "platform/Color.h"

#include <memory>
#include <optional>

class ZWColorPanelView;

struct ZWColorPanelViewDelegate {
    virtual ~ZWColorPanelViewDelegate() = default;
    // The colour painted under the point just pressed (nullopt when it could not be read:
    // the view is in no window).
    virtual void OnColorChange(ZWColorPanelView& view,
                               const std::optional<platform::Color>& color) {}
};

class ZWColorPanelView : public ZWView {
public:
    // frame: superview coordinates. Painted for red, the marker ring on and white.
    explicit ZWColorPanelView(platform::Rect frame = {});

    // The colour whose square is painted; redisplays. nullopt paints nothing.
    const std::optional<platform::Color>& selColor() const { return m_selColor; }
    void setSelColor(std::optional<platform::Color> color);
    // Held weakly.
    std::shared_ptr<ZWColorPanelViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ZWColorPanelViewDelegate> d) { m_delegate = std::move(d); }
    // The ring of diameter 8 around the pressed point. Plain stores.
    bool isHaveSelectedRect() const { return m_isHaveSelectedRect; }
    void setIsHaveSelectedRect(bool on) { m_isHaveSelectedRect = on; }
    const platform::Color& selectedRectColor() const { return m_selectedRectColor; }
    void setSelectedRectColor(platform::Color c) { m_selectedRectColor = c; }
    // The point last pressed (own coordinates) and the colour the last painting read there.
    platform::Point currPoint() const { return m_currPoint; }
    const std::optional<platform::Color>& currSelectedColor() const { return m_currSelectedColor; }
    // The colour the last painting used.
    const std::optional<platform::Color>& currDrawColor() const { return m_currDrawColor; }

    // Row by row from the top: a horizontal gradient from a grey (white at the top, black
    // at the bottom) to the colour darkened alike; then the ring; then reads the pixel under
    // the pressed point.
    void drawRect(platform::Rect dirty) override;
    // Marks the point, paints at once (reading its colour) and tells the delegate. Drags do
    // not move the marker.
    void mouseDown(const platform::Event& e) override;
    void mouseDragged(const platform::Event&) override {}
    // With the focus the arrows move the marker a point (ten with Shift) and report as a
    // press there does.
    void keyDown(const platform::Event& e) override;
    bool acceptsFirstResponder() const override;

private:
    void pickAt(platform::Point p);

    std::optional<platform::Color> m_selColor;
    std::optional<platform::Color> m_currDrawColor;
    std::weak_ptr<ZWColorPanelViewDelegate> m_delegate;
    bool m_isHaveSelectedRect = true;
    platform::Color m_selectedRectColor = platform::Color::white();
    platform::Point m_currPoint;
    std::optional<platform::Color> m_currSelectedColor;
};
