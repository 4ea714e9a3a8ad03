// platform::TextLayout on QTextLayout (one unwrapped line) and QTextBoundaryFinder.
#include "platform/qt/QtTextLayout.h"

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtFont.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Surrogates (U+D800 to U+DFFF) and values above U+10FFFF are not characters and have no valid
// UTF-8 or UTF-16 form.
bool isScalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

std::u32string toUtf32(std::string_view text) {
    // Qt decodes invalid bytes as U+FFFD, one per bad sequence.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU32String();
}

std::string toUtf8(std::u32string_view text) {
    std::u32string clean(text);
    for (char32_t& c : clean)
        if (!isScalarValue(c)) c = 0xFFFD;
    return QString::fromStdU32String(clean).toStdString();
}

// Finds the last character starting at or before the offset. For a, an emoji and b, utf16 is 0, 1,
// 3, 4: offset 2, inside the emoji's pair, gives index 1, and offset 3 gives index 2.
size_t TextLayout::Impl::indexOfUtf16(int offset) const {
    auto it = std::upper_bound(utf16.begin(), utf16.end(), offset);
    return it == utf16.begin() ? 0 : size_t(it - utf16.begin()) - 1;
}

TextLayout::TextLayout(std::u32string text, Font font) : m_font(std::move(font)) {
    setText(std::move(text));
}
// Defaulted here, where Impl is complete, as destroying it requires.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::setText(std::u32string text) {
    // Replaced one for one, so indices keep their meaning and each stored character takes exactly
    // one or two UTF-16 units, as layOut assumes.
    for (char32_t& c : text)
        if (!isScalarValue(c)) c = 0xFFFD;
    if (text == m_text && m_impl) return;
    m_text = std::move(text);
    m_dirty = true;
}

void TextLayout::setFont(Font font) {
    if (font == m_font) return;
    m_font = std::move(font);
    m_dirty = true;
}

// The queries get their data through here, so changes of text or font cost nothing until something
// is asked, and several in a row cost one layout.
const TextLayout::Impl& TextLayout::impl() const {
    layOut();
    return *m_impl;
}

void TextLayout::layOut() const {
    if (!m_dirty && m_impl) return;
    m_dirty = false;
    if (!m_impl) m_impl = std::make_unique<Impl>();
    Impl& d = *m_impl;
    d.string = QString::fromStdU32String(m_text);
    // One entry more than there are characters, so that the end of the text is a valid index too.
    d.utf16.resize(m_text.size() + 1);
    int offset = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
        d.utf16[i] = offset;
        offset += m_text[i] > 0xFFFF ? 2 : 1;
    }
    d.utf16[m_text.size()] = offset;

    // One flag per index, set where a caret may stand. For e, a combining accent and x the flags
    // are 1, 0, 1, 1. Both ends are set even for empty text, where they are the same entry.
    d.grapheme.assign(m_text.size() + 1, 0);
    d.grapheme.front() = d.grapheme.back() = 1;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, d.string);
    for (qsizetype p = graphemes.toNextBoundary(); p > 0 && p < d.string.size();
         p = graphemes.toNextBoundary())
        d.grapheme[d.indexOfUtf16(int(p))] = 1;

    // Fonts need a GUI application. Without one the sizes stay 0, but caret stops and word
    // searches still work, as they need only the string and the tables above.
    d.laidOut = qt::haveGuiApp("laying out text");
    d.width = d.ascent = d.descent = 0;
    if (!d.laidOut) return;
    const QPaintDevice* device = qt::measuringDevice();
    d.layout = std::make_unique<QTextLayout>(d.string, qt::toQFont(m_font, device), device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    d.layout->setTextOption(option);
    d.layout->setCacheEnabled(true);
    d.layout->beginLayout();
    QTextLine line = d.layout->createLine();
    // Wide enough that the whole text stays on this one line.
    if (line.isValid()) line.setLineWidth(1e9);
    d.layout->endLayout();
    if (!line.isValid()) return;
    line.setPosition(QPointF(0, 0));
    // The natural width is that of the text itself; the line's width would be the huge one set
    // above.
    d.width = line.naturalTextWidth();
    d.ascent = line.ascent();
    d.descent = line.descent();
}

double TextLayout::width() const {
    return impl().width;
}
double TextLayout::ascent() const {
    return impl().ascent;
}
double TextLayout::descent() const {
    return impl().descent;
}

bool TextLayout::isCaretPosition(size_t index) const {
    // The range test must come first, since the table ends at length().
    return index <= length() && impl().grapheme[index];
}

// The walk always ends, because index 0 is always a caret position.
size_t TextLayout::caretPositionAtOrBefore(size_t index) const {
    const Impl& d = impl();
    index = std::min(index, length());
    while (index > 0 && !d.grapheme[index])
        --index;
    return index;
}

size_t TextLayout::nextCaretPosition(size_t index) const {
    const Impl& d = impl();
    if (index >= length()) return length();
    ++index;
    while (index < length() && !d.grapheme[index])
        ++index;
    return index;
}

size_t TextLayout::previousCaretPosition(size_t index) const {
    if (index == 0) return 0;
    // Steps back one character, then to the start of its cluster: with e, accent, x, index 2 goes
    // to 1 and then to 0.
    return caretPositionAtOrBefore(std::min(index, length()) - 1);
}

double TextLayout::caretX(size_t index) const {
    const Impl& d = impl();
    if (!d.laidOut || !d.layout || d.layout->lineCount() == 0) return 0;
    index = caretPositionAtOrBefore(index);
    // Qt counts in UTF-16 units, so the character index is translated first.
    return d.layout->lineAt(0).cursorToX(d.utf16[index]);
}

size_t TextLayout::indexAtX(double x) const {
    const Impl& d = impl();
    // NaN and infinities are settled before Qt sees them: minus infinity is the start, plus
    // infinity the end.
    if (std::isnan(x)) return 0;
    if (!std::isfinite(x)) return x < 0 ? 0 : length();
    if (!d.laidOut || !d.layout || d.layout->lineCount() == 0) return 0;
    int pos = d.layout->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    // Qt's position is brought into range, turned into a character index and moved back if it
    // falls inside a cluster.
    return caretPositionAtOrBefore(d.indexOfUtf16(std::clamp(pos, 0, int(d.string.size()))));
}

size_t TextLayout::nextWordEnd(size_t index) const {
    const Impl& d = impl();
    if (index >= length()) return length();
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, d.string);
    words.setPosition(d.utf16[index]);
    for (qsizetype p = words.toNextBoundary(); p > 0; p = words.toNextBoundary())
        if (words.boundaryReasons() & QTextBoundaryFinder::EndOfItem) return d.indexOfUtf16(int(p));
    return length();
}

size_t TextLayout::previousWordStart(size_t index) const {
    const Impl& d = impl();
    index = std::min(index, length());
    if (index == 0) return 0;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, d.string);
    words.setPosition(d.utf16[index]);
    // The mirror of nextWordEnd: in "one two", index 7 gives 4, and index 4 passes the word end at
    // 3 and gives 0.
    for (qsizetype p = words.toPreviousBoundary(); p >= 0; p = words.toPreviousBoundary()) {
        if (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            return d.indexOfUtf16(int(p));
        if (p == 0) break;
    }
    return 0;
}

TextRange TextLayout::wordRangeAt(size_t index) const {
    const Impl& d = impl();
    if (length() == 0) return {};
    // An index at or past the end means the last character, which also keeps index + 1 inside
    // utf16.
    index = std::min(index, length() - 1);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, d.string);
    // The segment between the boundaries around the character at index.
    words.setPosition(d.utf16[index + 1]);
    size_t end = index + 1;
    // A position already on a boundary is kept, as moving on would take in the neighbouring
    // segment. In "one two", index 5 gives start 4 and length 3, while index 3 gives just the
    // space.
    if (!words.isAtBoundary()) {
        qsizetype p = words.toNextBoundary();
        end = p < 0 ? length() : d.indexOfUtf16(int(p));
    }
    words.setPosition(d.utf16[index]);
    size_t start = index;
    if (!words.isAtBoundary()) {
        qsizetype p = words.toPreviousBoundary();
        start = p < 0 ? 0 : d.indexOfUtf16(int(p));
    }
    return {start, end - start};
}

} // namespace platform
