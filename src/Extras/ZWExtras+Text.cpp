// String additions that measure text with a font.
#include "Extras/ZWExtras.h"

#include "platform/TextLayout.h"
#include "platform/Utf8.h"

#include <limits>
#include <optional>
#include <string>

namespace ZWExtras {

namespace {

double measured(const std::string& text, const platform::TextAttributes& attributes) {
    return platform::sizeWithAttributes(text, attributes).width;
}

// The ellipsis's width in the last font asked for (lists truncate many texts in one font).
double ellipsisWidth(const platform::TextAttributes& attributes) {
    static std::optional<platform::Font> font;
    static double width = 0;
    if (!font || !(*font == attributes.font)) {
        font = attributes.font;
        width = measured(ellipsisString(), attributes);
    }
    return width;
}

} // namespace

platform::Size getWidthByAtr(const std::string& text, const platform::TextAttributes& attributes) {
    return platform::sizeWithAttributes(text, attributes);
}

// The text is laid out once; the width of each shortened form is estimated from where its
// kept characters lie in that layout, so the search measures only the form it lands on and
// its neighbour. The result is the same as measuring every candidate: the longest form whose
// measured width does not exceed `width`.
void truncateToWidth(std::string& text, float width, int64_t mode,
                     const platform::TextAttributes& attributes) {
    auto fitsWhole = [&](const std::string& t) {
        return !(static_cast<float>(measured(t, attributes)) > width);
    };
    if (fitsWhole(text)) return; // fits (NaN widths count as fitting)
    const std::u32string chars = platform::toUtf32(text);
    const std::size_t count = platform::utf8::count(text);
    // Several lines, or bytes the layout reads differently: measure every candidate.
    if (chars.size() != count || text.find('\n') != std::string::npos ||
        count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        truncateToWidth(text, width, mode,
                        [&](const std::string& t) { return measured(t, attributes); });
        return;
    }
    const platform::TextLayout layout(chars, attributes.font);
    const double whole = layout.width(), dots = ellipsisWidth(attributes);
    // The estimated width of the form keeping `kept` characters (as truncateToLength cuts).
    auto estimate = [&](std::size_t kept) {
        std::size_t start = kept;
        if (mode == kLineBreakByTruncatingHead)
            start = 0;
        else if (mode == kLineBreakByTruncatingMiddle)
            start = kept / 2;
        return layout.caretX(start) + dots + (whole - layout.caretX(start + (count - kept)));
    };
    const std::string original = text;
    auto fits = [&](int64_t kept) {
        std::string t = original;
        truncateToLength(t, static_cast<uint32_t>(kept), mode);
        return fitsWhole(t);
    };
    // The longest estimate that fits, by bisection over 0 .. count - 1 (the whole text does
    // not fit); −1 when none does.
    int64_t lo = 0, hi = static_cast<int64_t>(count) - 1;
    while (lo <= hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (static_cast<float>(estimate(static_cast<std::size_t>(mid))) > width)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // Settled by measuring: down while the form does not fit, up while the next one does.
    int64_t kept = hi;
    if (kept >= 0 && !fits(kept)) {
        while (kept >= 0 && !fits(kept))
            --kept;
    } else {
        while (kept + 1 < static_cast<int64_t>(count) && fits(kept + 1))
            ++kept;
    }
    text = original;
    truncateToLength(text, static_cast<uint32_t>(kept < 0 ? 0 : kept), mode);
}

} // namespace ZWExtras
