// The button of one glide menu group: one of three skin images (normal, under the pointer,
// the open group) with the group's name drawn at a fixed indent.
#pragma once

#include "platform/Button.h"
#include "platform/Image.h"

#include <cstdint>
#include <optional>
#include <string>

class ZWGlideButton : public platform::Button {
public:
    // frame: superview coordinates. A momentary-change button, not selected.
    explicit ZWGlideButton(platform::Rect frame = {});

    // ---- Images ----------------------------------------------------------------------
    const platform::ImagePtr& imageNormal() const { return m_imageNormal; }
    // Stores it and, when it is an image, shows it at once.
    void setImageNormal(platform::ImagePtr image);
    const platform::ImagePtr& imageMove() const { return m_imageMove; }
    void setImageMove(platform::ImagePtr image) { m_imageMove = std::move(image); }
    const platform::ImagePtr& imageHighlight() const { return m_imageHighlight; }
    void setImageHighlight(platform::ImagePtr image) { m_imageHighlight = std::move(image); }
    // The one place that picks the shown image: the highlight image while selected,
    // otherwise image (none changes nothing).
    void setShowImage(const platform::ImagePtr& image);

    // ---- Group -----------------------------------------------------------------------
    // The group's name, drawn by the button itself (the base's title stays empty).
    const std::optional<std::string>& glideTitle() const { return m_title; }
    void setTitle(const std::string& title) override;
    void setGlideTitle(std::optional<std::string> title);
    bool isSelect() const { return m_isSelect; }
    // Shows the highlight image when selected, the normal image when not.
    void setIsSelect(bool on);
    // Whether the cells of this group show item names (read by the menu).
    bool showTitle() const { return m_showTitle; }
    void setShowTitle(bool on) { m_showTitle = on; }
    // Points from the left edge to the title.
    int buttonLeftSpace() const { return m_buttonLeftSpace; }
    void setButtonLeftSpace(int space);

    // ---- Tracking --------------------------------------------------------------------
    // The handle of the hover rectangle over the bounds; 0 before the first, -1 once
    // tracking is disabled.
    int64_t mouseRectTag() const { return m_mouseRectTag; }
    void disableTracking();

    void setEnabled(bool enabled) override;
    void mouseEntered(const platform::Event& e) override;
    void mouseExited(const platform::Event& e) override;
    // Replaces the hover rectangle over the bounds (also after disableTracking).
    void resetTrackingRect();
    void updateTrackingAreas() override;
    void drawRect(platform::Rect dirty) override;

private:
    platform::ImagePtr m_imageNormal, m_imageMove, m_imageHighlight;
    std::optional<std::string> m_title;
    bool m_isSelect = false;
    bool m_showTitle = false;
    int m_buttonLeftSpace = 0;
    int64_t m_mouseRectTag = 0;
    platform::Rect m_trackedBounds;
};
