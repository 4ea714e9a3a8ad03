// Key names: a fixed table from the virtual key codes to a name, the text shown for the key
// in a shortcut and whether it is unfit as a shortcut's main key.
#pragma once

#include <optional>
#include <string>

// One row of the table.
struct ZWKeyInfo {
    int keyCode = 0;
    std::string keyStr;      // the key's name
    std::string descriptStr; // what a shortcut shows for it: its character or a glyph
    bool isModify = false;   // a modifier or special key, not a shortcut's main key
    friend bool operator==(const ZWKeyInfo&, const ZWKeyInfo&) = default;
};

class ZWKey {
public:
    // The table is constant data; kept for callers that rebuild it, it does nothing.
    static void initKeyMapArr() {}
    // The row of code; nullopt for a code without one.
    static std::optional<ZWKeyInfo> getKeyInfo(int code);
    // Its name, its shown text; nullopt for a code without a row.
    static std::optional<std::string> getStrByKeycode(int code);
    static std::optional<std::string> getDesStrByKeycode(int code);
    // Its flag; false for a code without a row.
    static bool isModifyKey(int code);
    // How many rows the table has.
    static int rowCount();
};
