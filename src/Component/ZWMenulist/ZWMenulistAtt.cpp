// The menu list's shared appearance.
#include "Component/ZWMenulist/ZWMenulistAtt.h"

#include "platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

ZWMenulistAtt::ZWMenulistAtt() : scrRect(platform::Screen::mainScreen().frame()) {}

int ZWMenulistAtt::maxListHeight() const {
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    double h = scrRect.height() - 100;
    int64_t fromScreen = !(h > 0) ? 0 : h >= double(kIntMax) ? kIntMax : static_cast<int64_t>(h);
    // A list that must scroll needs an arrow row at each end and one item between them.
    int64_t threeRows = 3 * static_cast<int64_t>(rowHeight());
    return static_cast<int>(std::min(kIntMax, std::max(fromScreen, threeRows)));
}

int ZWMenulistAtt::listHeight(int64_t count) const {
    if (count <= 0) return 0;
    const int64_t ih = rowHeight();
    const int64_t limit = maxListHeight();
    if (count > limit / ih) return static_cast<int>(limit);
    return static_cast<int>(count * ih);
}
