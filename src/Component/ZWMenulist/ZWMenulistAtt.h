// The appearance of a menu list (sizes, colours, font, alignment) and the screen area that
// limits its height. One object is shared by the controller and all its list views.
#pragma once

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>

class ZWMenulistAtt {
public:
    // scrRect: the main screen's frame now.
    ZWMenulistAtt();

    // Points. Every menu window is menuWidth wide; rows are menuItemHeight high.
    int menuWidth = 200;
    int menuItemHeight = 20;
    // The items are inset by it on the left and the right.
    int borderWidth = 1;
    // Line width of the separators.
    int sepreWidth = 1;
    // 0 left, 1 right, 2 centre, 3 justified, 4 natural.
    int captionAlignment = 0;
    // A colour that is none is not painted.
    std::optional<platform::Color> fontColor = platform::Color::black();
    std::optional<platform::Color> bgColor = platform::Color::white();
    std::optional<platform::Color> selfontColor = platform::Color::white();
    std::optional<platform::Color> selbgColor = platform::Color::calibratedRGB(0.207, 0.353, 0.951);
    std::optional<platform::Color> borderColor;
    std::optional<platform::Color> sepreColor;
    std::optional<platform::Color> arrowColor = platform::Color::white();
    std::optional<platform::Color> selArrowColor =
        platform::Color::calibratedRGB(0.207, 0.353, 0.951);
    platform::Font textFont = platform::Font::systemFont(12);
    // Screen coordinates. The lists are at most its height minus 100 high.
    platform::Rect scrRect;

    // The tallest a list may be: scrRect's height − 100, truncated, but never less than
    // three rows (two arrows and one item), so a low screen still gives a usable list.
    int maxListHeight() const;
    // menuItemHeight, at least 1 (a row height below 1 would leave no rows to count).
    int rowHeight() const { return menuItemHeight < 1 ? 1 : menuItemHeight; }
    // The height of a list of count rows: count rows, limited to maxListHeight; 0 for none.
    int listHeight(int64_t count) const;
};

using ZWMenulistAttPtr = std::shared_ptr<ZWMenulistAtt>;
