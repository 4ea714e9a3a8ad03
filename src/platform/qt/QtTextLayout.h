// The Qt side of platform::TextLayout: the laid-out QTextLayout that drawing reuses.
#pragma once

#include "platform/TextLayout.h"

#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace platform {

struct TextLayout::Impl {
    QString string;
    // UTF-16 offset of each code point index (one more entry than there are code points).
    std::vector<int> utf16;
    // Whether each code point index (0..length) is a grapheme boundary.
    std::vector<char> grapheme;
    // Made for the 72 dpi measuring device, so one point is one pixel as for other text.
    std::unique_ptr<QTextLayout> layout;
    bool laidOut = false; // false without a GUI application: nothing measures
    double width = 0, ascent = 0, descent = 0;

    // The code point index of a UTF-16 offset (a low surrogate maps to its pair's index).
    size_t indexOfUtf16(int offset) const;
};

} // namespace platform
