// The skinned text field: caret and selection colours for the shared field editor, an
// optional frame line, a length limit, vertical centring and a click report.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "Component/Standard/ZWTextFieldCell.h"
#include "platform/Color.h"
#include "platform/TextField.h"

#include <memory>
#include <optional>

class ZWTextField;

// Told of presses on the field (before it starts editing).
struct ZWTextFieldDelegate {
    virtual ~ZWTextFieldDelegate() = default;
    virtual void mouseDownTextFieldClicked(ZWTextField& field) {}
};

class ZWTextField : public platform::TextField, public ZWComponent {
public:
    // frame: superview coordinates. The field starts with a ZWTextFieldCell.
    explicit ZWTextField(platform::Rect frame = {});

    // The field's cell when it is a ZWTextFieldCell (looked up each time), else nullptr.
    ZWTextFieldCell* txtCell();

    // ---- Editing colours (applied by reSetPointColor) --------------------------------
    platform::Color insertionColor() const { return m_insertionColor; }
    void setInsertionColor(platform::Color c) { m_insertionColor = c; }
    // Unset: the editor's defaults.
    const std::optional<platform::Color>& selectBgColor() const { return m_selectBgColor; }
    void setSelectBgColor(std::optional<platform::Color> c) { m_selectBgColor = c; }
    const std::optional<platform::Color>& selectFontColor() const { return m_selectFontColor; }
    void setSelectFontColor(std::optional<platform::Color> c) { m_selectFontColor = c; }
    // Gives the window's field editor this field's caret colour and selection colours
    // (the defaults for those not set, since the editor serves every field), and redraws.
    void reSetPointColor();

    // ---- Frame, length, centring -----------------------------------------------------
    // When set, a one-point line is drawn just inside the bounds.
    const std::optional<platform::Color>& frameColor() const { return m_frameColor; }
    void setFrameColor(std::optional<platform::Color> c);
    // Stores the limit; unless the formatter is a number formatter (whose limit the number
    // field sets), gives the field a ZWFormatter when it has none and passes the limit on.
    int maxLenth() const { return m_maxLenth; }
    virtual void setMaxLenth(int n);
    // Stores the flag and passes it to the cell when it is a ZWTextFieldCell.
    bool isVericalCenter() const { return m_isVericalCenter; }
    void setIsVericalCenter(bool on);

    // Not owned: held weakly.
    std::shared_ptr<ZWTextFieldDelegate> txtDelegate() const { return m_txtDelegate.lock(); }
    void setTxtDelegate(std::weak_ptr<ZWTextFieldDelegate> d) { m_txtDelegate = std::move(d); }

    // ---- Overrides -------------------------------------------------------------------
    // Both apply the editing colours and answer what the toolkit answered.
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // "End" to the log (debug level), the toolkit's end of editing (the action), then the
    // editing colours.
    void textDidEndEditing(platform::TextMovement movement) override;
    void mouseDown(const platform::Event& e) override;
    void drawRect(platform::Rect dirty) override;

private:
    platform::Color m_insertionColor = platform::Color::black();
    std::optional<platform::Color> m_selectBgColor, m_selectFontColor, m_frameColor;
    int m_maxLenth = 0;
    bool m_isVericalCenter = false;
    std::weak_ptr<ZWTextFieldDelegate> m_txtDelegate;
};
