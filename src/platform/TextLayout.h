// One line of text laid out for editing: caret positions, hit testing and the grapheme and
// word steps a caret takes. Indexes count characters (Unicode code points) of the text.
#pragma once

#include "platform/Color.h"
#include "platform/Font.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A run of characters: [location, location + length), in code points.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
    size_t end() const { return location + length; }
    bool contains(size_t i) const { return i >= location && i < end(); }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// How a run is drawn differently from the rest of the line (selection, pre-edit text).
struct TextFormatRange {
    TextRange range;
    std::optional<Color> foreground; // unset: the line's colour
    std::optional<Color> background; // unset: nothing behind the run
    bool underline = false;
    friend bool operator==(const TextFormatRange&, const TextFormatRange&) = default;
};

// UTF-8 ↔ code points. Bytes that start no valid sequence come back as U+FFFD.
std::u32string toUtf32(std::string_view text);
std::string toUtf8(std::u32string_view text);

class TextLayout {
public:
    explicit TextLayout(std::u32string text = {}, Font font = Font::systemFont(13));
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Setting either lays the line out again on the next question.
    const std::u32string& text() const { return m_text; }
    void setText(std::u32string text);
    std::string utf8() const { return toUtf8(m_text); }
    const Font& font() const { return m_font; }
    void setFont(Font font);
    size_t length() const { return m_text.size(); }

    // Points. The line box is ascent + descent high; the baseline lies ascent below its top.
    double width() const;
    double ascent() const;
    double descent() const; // positive, below the baseline
    double height() const { return ascent() + descent(); }

    // Caret positions: indexes the caret may stop at (0, length and every grapheme
    // boundary between); an index inside a grapheme moves back to its start.
    bool isCaretPosition(size_t index) const;
    size_t caretPositionAtOrBefore(size_t index) const;
    size_t nextCaretPosition(size_t index) const;     // length at the end
    size_t previousCaretPosition(size_t index) const; // 0 at the start
    // x of the caret before index, from the line's left edge (points).
    double caretX(size_t index) const;
    // The caret position nearest to x (points from the left edge; outside: the ends).
    size_t indexAtX(double x) const;

    // Word steps: the end of the word after index, the start of the word before it (blanks
    // and punctuation between words are skipped).
    size_t nextWordEnd(size_t index) const;
    size_t previousWordStart(size_t index) const;
    // The word (or run of non-word characters) holding index, for a double click.
    TextRange wordRangeAt(size_t index) const;

    // The backend's laid-out line (platform/qt).
    struct Impl;
    const Impl& impl() const;

private:
    void layOut() const;

    std::u32string m_text;
    Font m_font;
    mutable std::unique_ptr<Impl> m_impl;
    mutable bool m_dirty = true;
};

} // namespace platform
