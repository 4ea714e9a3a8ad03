// The host-facing side of the pointer settings: which settings the host shows, their value
// tables, and the mapping between slider positions and system values.
#pragma once

#include "IOAction/ZWMouseInterface.h"

#include <optional>
#include <string>
#include <vector>

class ZWMouseAction {
public:
    ZWMouseAction() = default;

    // Adds a setting of type 1 to 4 (others are ignored); the same type may come twice,
    // lookups take the first.
    void addSettingItem(int type);
    // Opens the shared interface (when none is open) over this object's settings, capturing
    // their current values as defaults, and records the system's minor version.
    void startSynchronize();
    // Closes the shared interface.
    void sotpSynchronize();
    // Writes the captured defaults back to the system.
    void resetDefault();
    // Makes the present values the defaults (in memory only).
    void applyDefault();

    ZWMouseDataPtr getDataByType(int type) const;
    // The values of a slider, index = position; nullopt for types other than 1 to 5.
    std::optional<std::vector<std::string>> getValueArrByType(int type) const;
    // The slider position of the system's current value (the last position when no entry
    // matches; 0 when the type has no setting or table).
    int getValueByType(int type);
    // Writes the table value at the position; out-of-range positions change nothing.
    void setValue(int index, int type);
    // Writes -1 (acceleration off) for the type's setting.
    void disableByType(int type);

    const std::vector<ZWMouseDataPtr>& itemArr() const { return m_itemArr; }
    int isOSversion() const { return m_isOSversion; }
    void setIsOSversion(int minor) { m_isOSversion = minor; }

private:
    std::vector<ZWMouseDataPtr> m_itemArr;
    int m_isOSversion = 0;
};
