// The button base: click tracking (highlight while pressed inside, the action on release
// inside), toggle state, hover state and the hit-test hook; skins come from subclasses.
#pragma once

#include "platform/ButtonCell.h"
#include "platform/Control.h"
#include "platform/HoverTracking.h"

#include <string>

namespace platform {

class Button : public Control {
public:
    // frame: superview coordinates. The button starts with a ButtonCell of the given type.
    explicit Button(Rect frame = {}, ButtonType type = ButtonType::MomentaryChange,
                    std::unique_ptr<ButtonCell> cell = nullptr);

    // The cell as a button cell (a non-button cell set through setCell is replaced).
    ButtonCell& buttonCell();
    const ButtonCell& buttonCell() const { return const_cast<Button*>(this)->buttonCell(); }

    // ---- Content (redisplays on change) ----------------------------------------------
    const std::string& title() const { return buttonCell().title(); }
    virtual void setTitle(const std::string& title);
    const ImagePtr& image() const { return buttonCell().image(); }
    virtual void setImage(ImagePtr image);
    const ImagePtr& alternateImage() const { return buttonCell().alternateImage(); }
    virtual void setAlternateImage(ImagePtr image);
    CellImagePosition imagePosition() const { return buttonCell().imagePosition(); }
    void setImagePosition(CellImagePosition p);
    ButtonType buttonType() const { return buttonCell().buttonType(); }
    void setButtonType(ButtonType t);

    // ---- State -----------------------------------------------------------------------
    // On or off; toggled by clicks for the toggle types.
    CellStateValue state() const { return buttonCell().state(); }
    virtual void setState(CellStateValue s);
    // Pressed look: on while a click is tracked with the pointer inside.
    bool isHighlighted() const { return buttonCell().isHighlighted(); }
    void highlight(bool on);
    // Whether a press is being tracked (from the down to the up).
    bool isTracking() const { return m_tracking; }
    // The pointer is over the button (two states; setHovered answers whether it changed).
    bool isHovered() const { return m_hovered; }
    bool setHovered(bool on);

    // As a click: toggles the state for the toggle types, then sends the action. Nothing
    // unless canClick().
    void performClick();
    // Whether presses are tracked and clicks sent: the control's enabled state, and
    // whatever else a subclass adds. Asked at the press and again at the click.
    virtual bool canClick() const { return isEnabled(); }

    // ---- Events ----------------------------------------------------------------------
    // When canClick(): the down highlights and starts tracking, drags follow the pointer
    // in and out, the up inside clicks. Otherwise presses are swallowed.
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void mouseUp(const Event& e) override;
    // Hover, from the button's own tracking area when it has one.
    void mouseEntered(const Event& e) override;
    void mouseExited(const Event& e) override;
    // Replaces the hover tracking area (none unless tracksHover or a subclass asks).
    void updateTrackingAreas() override;
    bool tracksHover() const { return m_tracksHover; }
    void setTracksHover(bool on);
    const TrackingAreaPtr& hoverTrackingArea() const { return m_hover.area(); }

    // ---- Keyboard --------------------------------------------------------------------
    // A button that can click takes the keyboard focus (unless controlsTakeKeyboardFocus
    // is off or it refusesFirstResponder). Space then presses it: the pressed look while the key is
    // held, the click (performClick, as a mouse click's) on its release; a held key's repeats press
    // nothing more, and losing the focus or the window before the release cancels it.
    bool acceptsFirstResponder() const override;
    bool resignFirstResponder() override;
    void keyDown(const Event& e) override;
    void keyUp(const Event& e) override;
    // Whether Space holds the button down now.
    bool isKeyPressed() const { return m_keyPressed; }
    // The key that clicks the button from anywhere in its window, with exactly these
    // modifiers (KeyboardFocus.h): kKeyEquivalentReturn makes it the window's default
    // button, kKeyEquivalentEscape its cancel button. Empty for none.
    const std::string& keyEquivalent() const { return m_keyEquivalent; }
    void setKeyEquivalent(std::string key) { m_keyEquivalent = std::move(key); }
    uint64_t keyEquivalentModifierMask() const { return m_keyEquivalentModifiers; }
    void setKeyEquivalentModifierMask(uint64_t mask) { m_keyEquivalentModifiers = mask; }
    // Clicks for the key equivalent when canClick(); a button that cannot click lets the
    // key go on to the other views.
    bool performKeyEquivalent(const Event& e) override;
    void viewWillMoveToWindow(Window* newWindow) override;

    // Buttons lay out from the top: y grows downwards.
    bool isFlipped() const override { return true; }

protected:
    // A press by keyboard (Space, or the key equivalent) begins: a subclass does here what
    // its mouse down does before the click (a check box toggles).
    virtual void keyboardPressBegan() {}
    // The options of the hover tracking area; none means no area.
    virtual TrackingOptions hoverTrackingOptions() const;
    // Called once per change of the hover state.
    virtual void hoverDidChange(bool hovered) {}

private:
    bool m_tracking = false;
    bool m_hovered = false;
    bool m_tracksHover = false;
    HoverTracking m_hover;
    bool m_keyPressed = false;
    std::string m_keyEquivalent;
    uint64_t m_keyEquivalentModifiers = 0;
};

} // namespace platform
