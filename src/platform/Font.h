// Fonts, text attributes and text measuring (Qt's font engine underneath).
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Font {
public:
    // The default system font is DejaVu Sans, so metrics are the same on every machine;
    // one point is one pixel at scale 1.
    static Font systemFont(double pointSize);
    static Font boldSystemFont(double pointSize);
    // A font by family name; nullopt when no such family is installed or registered.
    static std::optional<Font> named(const std::string& family, double pointSize);
    // Registers the fonts in a file with the font database; their family names, empty on
    // failure. The path must name a regular file (links followed) of at most
    // kMaxFontFileBytes; its name is taken byte for byte.
    static std::vector<std::string> registerFontFile(const std::string& path);
    static constexpr std::size_t kMaxFontFileBytes = std::size_t(256) << 20;
    static std::vector<std::string> availableFamilies();

    Font() : Font(systemFont(13)) {}
    const std::string& family() const { return m_family; }
    double pointSize() const { return m_pointSize; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    Font withSize(double s) const {
        Font f = *this;
        f.m_pointSize = s;
        return f;
    }
    Font withBold(bool b) const {
        Font f = *this;
        f.m_bold = b;
        return f;
    }
    Font withItalic(bool i) const {
        Font f = *this;
        f.m_italic = i;
        return f;
    }

    // Metrics in points.
    double ascender() const;
    double descender() const; // negative, below the baseline
    double lineHeight() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    Font(std::string family, double size, bool bold, bool italic)
        : m_family(std::move(family)), m_pointSize(size), m_bold(bold), m_italic(italic) {}
    std::string m_family;
    double m_pointSize = 13;
    bool m_bold = false;
    bool m_italic = false;
};

enum class TextAlignment { Left, Right, Center, Justified, Natural };

// What text is drawn and measured with.
struct TextAttributes {
    Font font;
    std::optional<Color> color; // unset: black
    TextAlignment alignment = TextAlignment::Natural;
};

// Size of one line of text (width of the advance, height of the line box), in points.
Size sizeWithAttributes(const std::string& text, const TextAttributes& attributes);
// Size of the text wrapped at word boundaries into wrapWidth points, as drawTextInRect
// lays it out (a word wider than wrapWidth overflows it); a width that is not positive and
// finite measures as one line per paragraph.
Size sizeWithAttributes(const std::string& text, const TextAttributes& attributes,
                        double wrapWidth);

// How text that does not fit is broken or shortened, numbered as the classic desktop
// toolkit numbers its line-break modes.
enum class LineBreakMode : int {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

// The text shortened with "…" at the head, middle or tail so that it fits in width points
// on one line; unchanged when it fits or for the wrapping and clipping modes. Never cuts
// inside a character; when not even the ellipsis fits, the ellipsis alone.
std::string truncatedText(const std::string& text, double width, LineBreakMode mode,
                          const TextAttributes& attributes);

} // namespace platform
