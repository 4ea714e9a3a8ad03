// ZWAction: the framework's stateless helpers, all static. Each section below is
// implemented in its own ZWAction+<Concern>.cpp; add new concerns as new sections.
#pragma once

#include "ElseObj/ZWKeyedArchive.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// A file reference: a path that named an existing item when it was made.
struct ZWFileRef {
    std::string path;
    bool valid = false;
};

// Fills the reference from the path (left invalid when nothing exists there); returns it.
ZWFileRef* convertNSStringToFSRef(ZWFileRef* ref, const std::string& path);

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
    // The application's text for the key in the user's language (platform::AppIdentity);
    // the key itself when there is none.
    static std::string getLanStr(const std::string& key);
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

    // ---- Files and folders (ZWAction+Files.cpp) -----------------------------------------

    // A name for a new file in the folder: name, else name_1, name_2, … (the first whose
    // "folder/name[_i].extension" does not exist; no extension: no dot). The bare name.
    static std::string getOnlyFileName(const std::string& folder, const std::string& name,
                                       const std::optional<std::string>& extension);
    // The same for the folder, name and extension of a path.
    static std::string getOnlyFileNameByPath(const std::string& path);
    // Creates the folder when nothing exists there (parents are not created; failures ignored).
    static void creatDirectoryPro(const std::string& path);
    // Opens an existing folder (or file) with the desktop.
    static void openDirectoryPro(const std::optional<std::string>& path);
    // Shows an existing file selected in the file manager.
    static void selectFileByDir(const std::string& path);
    // Removes the file or folder with everything inside (errors ignored).
    static void removeDirectory(const std::string& path);
    // The application's support folder: the XDG data home (~/.local/share) / the
    // application's identifier, created when missing. nullopt without an identifier or home.
    static std::optional<std::string> getSysPath();
    // The application's own version (platform::appIdentity()).
    static std::string getSysVersion();
    // Copies the resource of that name into the folder unless it is there already; whether
    // it is there afterwards. False for empty arguments.
    static bool checkAddCopyFileFromResourceWithPath(const std::string& folder,
                                                     const std::string& fileName);
    // The desktop entry of the installed application with the identifier; nullopt if none.
    static std::optional<std::string> getAppPathByid(const std::string& identifier);
    // Opens a web address / a file with the desktop (nothing for nullopt). An address must
    // be an absolute URL of an allowed scheme (platform::isOpenableURL: http, https, mailto,
    // file and what the host adds with platform::allowURLScheme); others are refused and
    // logged.
    static void openPage(const std::optional<std::string>& address);
    static void openFile(const std::optional<std::string>& path);

    // ---- Digests (ZWAction+Digest.cpp) ---------------------------------------------------

    // MD5 (RFC 1321) of the UTF-8 bytes / of the file's bytes, 32 lower-case hex digits; the
    // file's is nullopt when it cannot be read.
    static std::string getMd5String(const std::string& text);
    static std::optional<std::string> getMd5StringFromFile(const std::string& path);
    // The value of one digest digit: the text's leading integer when not 0, else 10..15 for
    // exactly "a".."f", else 0.
    static int getIntFromMd5Byte(const std::string& text);

    // ---- Sizes (ZWAction+Files.cpp); symbolic links are never followed -------------------

    // Bytes in regular files below the folder, walking it entry by entry.
    static uint64_t getFolderSizeByStart(const std::string& path);
    // The same through a file reference (convertNSStringToFSRef).
    static uint64_t getFolderSizeByFsReg(const std::string& path);
    static uint64_t fastFolderSizeAtFSRef(const ZWFileRef& ref);
    // The disk usage of a folder from the du program (whole KiB), or a file's size in bytes.
    static uint64_t getFolderSizeByDu(const std::string& path);
    // Free space of the file system holding "/", in GiB.
    static float getDiskFreeSizeGStr();

    // ---- System (ZWAction+System.cpp): the running system and the session ---------------

    // The system's version (the kernel's release on Linux, see platform::systemVersion);
    // each number goes only through a pointer that is not null. 10, 0, 0 when unreadable.
    static void getSystemVersionMajor(uint32_t* major, uint32_t* minor, uint32_t* bugFix);
    // Carries out "shut down", "restart", "sleep" or "log out" through the system's power
    // service; any other command is refused and logged. Whether the request went through.
    static bool doSysControlPro(const std::string& command);
    static bool shutDownPro();
    static bool reStartPro();
    static bool reSleepPro();
    static bool reLogOutPro();
    // The user's preferred language code; with log, the whole list is logged first.
    static std::string getSysLanName(bool log);
    // Logs the installed font families.
    static void printFontName();
    // Runs the program with the arguments (no shell), its output read to the end and trimmed
    // of Unicode white space at both ends; nullopt when it cannot be started, or when its
    // output is not UTF-8 text (logged).
    static std::optional<std::string>
    runSystemWithArguments(const std::vector<std::string>& arguments, const std::string& path);

    // ---- User interface (ZWAction+System.cpp) --------------------------------------------

    // A modal "Information" alert with "OK" and "Cancel"; true for OK. The text is shown as
    // it stands.
    static bool ChooseInfoMessage(const std::string& text);
    // The same with "OK" alone; 1 for OK, 0 when no alert could be shown.
    static int showInfoMessage(const std::string& text);
    // The application menu's title for the application name: "About X", "Quit X", "Hide X"
    // for items beginning so ("Hide Others" stays); other titles unchanged.
    static std::string menuTitleForAppName(const std::string& title, const std::string& appName);
    // Renames the host's application menu: its title becomes the name and each item title
    // follows menuTitleForAppName.
    static void refreshMenuName(const std::string& appName, std::string& menuTitle,
                                std::vector<std::string>& itemTitles);

    // ---- XML (ZWAction+Xml.cpp), on pugixml: include <pugixml.hpp> to use them ----------

    // The parsed file (white space and CDATA kept); nullptr for an empty path, a path that is
    // not a regular file of at most 64 MiB, or a document that is not well formed (one root
    // element and nothing but comments, instructions and white space beside it; only the
    // predefined entities and references to allowed characters; no control characters or
    // text that is not UTF-8 once decoded; no attribute twice), which is logged.
    static std::shared_ptr<pugi::xml_document> loadXmlFromPath(const std::string& path);
    // The text of the first child element of that name, all descendant text included; ""
    // when there is none.
    static std::string getNodeValue(const pugi::xml_node& element, const std::string& name);
    // The attribute's value; "" when it is missing.
    static std::string getNodeAtrValue(const pugi::xml_node& element, const std::string& name);
    // The first child element of that name; an empty node when there is none.
    static pugi::xml_node getFirstSubNode(const pugi::xml_node& element, const std::string& name);

    // ---- Fonts (ZWAction+Fonts.cpp) -------------------------------------------------------

    // The first font family of the file, registered with the font database, with the size,
    // boldness and slant of `attributes`; nullopt when the file cannot be read or has no font.
    static std::optional<platform::Font> customFontWithPath(const std::string& path,
                                                            const platform::Font& attributes);
    static std::optional<platform::Font> customFontWithPath(const std::string& path,
                                                            float fontSize);
    // The resource "<name>.ttf" of the application.
    static std::optional<platform::Font> customTTFFontWithName(const std::string& name,
                                                               float fontSize);

    // ---- Archiving (ZWAction+Archive.cpp), through ZWKeyedArchive -------------------------

    // Writes the object's archive to the path atomically; whether it was written.
    static bool SaveObject(const ZWArchiving& object, const std::string& path);
    // When the reference already holds an object and the file unarchives into an object of
    // class T (a registered class), the reference takes it; otherwise nothing changes.
    template <class T>
    static bool CopyObject(std::shared_ptr<T>& reference, const std::string& path) {
        if (!reference) return false;
        auto object = std::dynamic_pointer_cast<T>(unarchiveFile(path));
        if (!object) return false;
        reference = std::move(object);
        return true;
    }
    // A deep copy through the archive; the destination takes it when it held an object and the
    // copy is of class T.
    template <class T>
    static bool CopyObject(const ZWArchiving& object, std::shared_ptr<T>& destination) {
        if (!destination) return false;
        auto copy = std::dynamic_pointer_cast<T>(deepCopy(object));
        if (!copy) return false;
        destination = std::move(copy);
        return true;
    }
    static std::shared_ptr<ZWArchiving> unarchiveFile(const std::string& path);
    static std::shared_ptr<ZWArchiving> deepCopy(const ZWArchiving& object);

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
