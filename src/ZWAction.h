// ZWAction: the framework's stateless helpers, all static. Each section below is
// implemented in its own ZWAction+<Concern>.cpp; add new concerns as new sections.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A sort order on one key, as getDescriptor gives it.
struct ZWSortDescriptor {
    std::string key;
    bool ascending = true;
    friend bool operator==(const ZWSortDescriptor&, const ZWSortDescriptor&) = default;
};

class ZWAction {
public:
    ZWAction() = delete;

    // Uniformly distributed unsigned 32-bit numbers (the default is seeded from the system).
    using RandomSource = std::function<uint32_t()>;

    // ---- Numbers and text (ZWAction+Convert.cpp) ---------------------------------------
    // Lengths and positions count characters (code points); nothing cuts a character.

    static std::string getStrFromInt(int value);
    // Shortest decimal text that reads back as the same float: 0.5 → "0.5", 2 → "2".
    static std::string getStrFromFloat(float value);
    static std::string getStrFromBool(bool value); // "1" or "0"
    // True exactly for "true" or "yes" in any case.
    static bool getBoolFromStr(const std::optional<std::string>& text);
    // Hexadecimal text read as strtoul does (blanks, sign, 0x, digits up to the first other
    // character; too large saturates), then its low 32 bits as a signed int. 0 for empty.
    static int getIntValueByHex(const std::optional<std::string>& text);
    // The last two characters of "00" + the decimal number: 7 → "07", 123 → "23".
    static std::string getTwoZeroStr(int value);
    // "hh:mm:ss" from seconds; only the last two digits of the hours are shown.
    static std::string getStrFromTime(int64_t seconds);
    static std::string getNonullStr(const std::optional<std::string>& text);
    // Removes leading and trailing blanks (spaces, tabs, other space separators); line ends
    // stay.
    static std::optional<std::string> getTrimStr(const std::optional<std::string>& text);
    // Each character as its own string.
    static std::optional<std::vector<std::string>>
    getStrArr(const std::optional<std::string>& text);
    static std::string getStrFromArr(const std::vector<std::string>& parts);
    // Every occurrence of `old` replaced by `newStr` (case-sensitive); an empty `old`
    // replaces nothing.
    static std::optional<std::string> replaceStr(const std::optional<std::string>& source,
                                                 const std::string& old, const std::string& newStr);
    // Index of the first equal member, −1 when none is.
    static int getStrIndexFromArr(const std::vector<std::string>& array, const std::string& str);
    // NUL-terminated UTF-8; nullopt for a null pointer or bytes that are not UTF-8.
    static std::optional<std::string> getStrFromChar(const char* bytes);
    // Each of the first `len` bytes as one character (U+0000..U+00FF).
    static std::string getStrFromChar(const char* bytes, int len);
    // Copies the UTF-8 text and a NUL into buffer[0..capacity). Text that does not fit is cut
    // at the last whole character that does; returns whether all of it fit. Nothing is
    // written when capacity is 0.
    static bool setCharByStr(char* buffer, std::size_t capacity,
                             const std::optional<std::string>& text);
    // "+" becomes a blank, then %XX escapes are decoded; nullopt for a malformed escape or
    // a result that is not UTF-8.
    static std::optional<std::string>
    decodeFromPercentEscapeString(const std::optional<std::string>& text);
    // URL- and file-name-safe Base64 ("-" and "_"), padding optional; nullopt for text that
    // is not such Base64 or whose bytes are not UTF-8.
    static std::optional<std::string> decodeBase64Pro(const std::optional<std::string>& text);
    // A value on a grid of 0.0001 in [min, max) (in [min, 2·min − max) when max < min);
    // min itself when the two agree to four places.
    static float getRandf(float min, float max);
    static float getRandf(float min, float max, const RandomSource& random);
    static uint32_t ChangeBits(uint32_t value, uint32_t flag, bool set);
    static std::vector<ZWSortDescriptor> getDescriptor(const std::string& key, bool isAdc);

    // ---- Geometry (the framework has one type for each; these are for ported code) -----

    static constexpr platform::Rect getCGRectByNRect(platform::Rect r) { return r; }
    static constexpr platform::Rect getNSRectByCRect(platform::Rect r) { return r; }
    static constexpr platform::Size getCGSizeByNSize(platform::Size s) { return s; }
    static constexpr platform::Size getNSSizeByCSize(platform::Size s) { return s; }
    static constexpr platform::Point getCGPointByNPoint(platform::Point p) { return p; }
    static constexpr platform::Point getNSPointByCPoint(platform::Point p) { return p; }

    // ---- Colours from text (ZWAction+Convert.cpp) --------------------------------------
    // RRGGBB (opaque) or AARRGGBB, no "#"; nullopt for any other length. A pair that is not
    // hexadecimal reads as 0. getColorFromStr reads the colour pairs as getIntValueByHex
    // does ("7g" is 7), getColorFromStrByScan as a hexadecimal scanner does (blanks
    // skipped, no sign); both read alpha with the scanner. Device RGB.

    static std::optional<platform::Color> getColorFromStr(const std::optional<std::string>& text);
    static std::optional<platform::Color>
    getColorFromStrByScan(const std::optional<std::string>& text);

    // ---- System (ZWAction+System.cpp): the running system and the session ---------------

    // The system's version (the kernel's release on Linux, see platform::systemVersion);
    // each number goes only through a pointer that is not null. 10, 0, 0 when unreadable.
    static void getSystemVersionMajor(uint32_t* major, uint32_t* minor, uint32_t* bugFix);

    // ---- Logger (ZWAction+Logger.cpp): configure the shared ZWLogger -------------------

    static void setLoggerLevel(int level);
    static void setLoggerSysLevel();   // level 1
    static void setLoggerArcLevel();   // level 2
    static void setLoggerDebugLevel(); // level 3
    static void setLoggerTempLevel();  // level 4
    static void setLoggerHasFile(bool hasFile);
    // Does nothing for nullopt.
    static void setLoggerFilePath(const std::optional<std::string>& path);

    // ---- Image (ZWAction+Image.cpp) ----------------------------------------------------

    // A new image of size r.size holding the part r of source (r in source pixels, y up
    // from its bottom-left; the part outside the source stays transparent), copied.
    // nullptr for nullptr, an empty or an absurd r.
    static platform::ImagePtr GetImageFromRect(const platform::ImagePtr& source, platform::Rect r);
};
