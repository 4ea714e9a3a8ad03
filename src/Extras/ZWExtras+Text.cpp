// String additions that measure text with a font.
#include "Extras/ZWExtras.h"

namespace ZWExtras {

platform::Size getWidthByAtr(const std::string& text, const platform::TextAttributes& attributes) {
    return platform::sizeWithAttributes(text, attributes);
}

void truncateToWidth(std::string& text, float width, int64_t mode,
                     const platform::TextAttributes& attributes) {
    truncateToWidth(text, width, mode, [&](const std::string& t) {
        return platform::sizeWithAttributes(t, attributes).width;
    });
}

} // namespace ZWExtras
