// A link: a button that shows its title underlined in a colour, sized to it, and opens the
// title as an address when clicked.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/Button.h"
#include "platform/Cursor.h"

#include <optional>

class ZWUrlButton : public platform::Button, public ZWComponent {
public:
    // Unvisited links are blue, visited ones this purple.
    static platform::Color unvisitedColor() { return platform::Color(0, 0, 1); }
    static platform::Color visitedColor() { return platform::Color(0.497, 0, 0.795); }

    explicit ZWUrlButton(platform::Rect frame = {}) : Button(frame) {}

    // The title's colour (nullopt: blue); also resizes the button to its title: the origin
    // stays, the width is the title's plus 10 points, the height the title's line.
    void setTitileColor(std::optional<platform::Color> color);
    const std::optional<platform::Color>& titileColor() const { return m_titileColor; }
    // Shown over the whole button: the pointing hand once the colour is set.
    const std::optional<platform::Cursor>& cursor() const { return m_cursor; }

    // The title as an address: opened through the workspace only when it is an absolute
    // address of an allowed scheme (platform::isOpenableURL), and the link turns visited
    // only when the workspace took it. The button's own action is not sent.
    void mouseDown(const platform::Event& e) override;
    // Space on the focused link opens it as a click does (repeats do nothing).
    void keyDown(const platform::Event& e) override;
    void keyUp(const platform::Event& e) override;
    // What a click or Space does: opens the title when it may, then turns visited.
    void openTitle();
    void mouseDragged(const platform::Event&) override {}
    void mouseUp(const platform::Event&) override {}
    void resetCursorRects() override;
    // The title, left-aligned in its colour, underlined (disabled: at half opacity).
    void drawRect(platform::Rect dirty) override;

    // The attributes the title is measured and drawn with.
    platform::TextAttributes linkAttributes() const;

private:
    std::optional<platform::Color> m_titileColor;
    std::optional<platform::Cursor> m_cursor;
};
