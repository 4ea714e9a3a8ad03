// The connection to the session's pointer settings, and one setting's record.
#pragma once

#include "platform/PointerSettings.h"

#include <memory>
#include <string>
#include <vector>

// One pointer setting: its kind, its parameter key, the value last read or to be written, and
// the value to restore.
class ZWMouseData {
public:
    // 1 tracking speed, 2 scrolling speed, 3 double-click interval (1/900 s), 4 trackpad speed.
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    const std::string& keyNameStr() const { return m_keyNameStr; }
    void setKeyNameStr(std::string key) { m_keyNameStr = std::move(key); }
    double currData() const { return m_currData; }
    void setCurrData(double value) { m_currData = value; }
    double defaultData() const { return m_defaultData; }
    // Also marks the default as known.
    void setDefaultData(double value) {
        m_defaultData = value;
        m_hasDefault = true;
    }
    // False until a value was read from the system (or set): such a setting is not restored.
    bool hasDefault() const { return m_hasDefault; }

private:
    int m_type = 0;
    std::string m_keyNameStr;
    double m_currData = 0;
    double m_defaultData = 0;
    bool m_hasDefault = false;
};

using ZWMouseDataPtr = std::shared_ptr<ZWMouseData>;

class ZWMouseInterface {
public:
    // Opens the pointer settings and records every managed setting's value as its default;
    // logs "failed to find the HID system" when that fails.
    ZWMouseInterface();
    // Manages the given records (shared with the caller).
    explicit ZWMouseInterface(std::vector<ZWMouseDataPtr> settings);
    ~ZWMouseInterface();
    ZWMouseInterface(const ZWMouseInterface&) = delete;
    ZWMouseInterface& operator=(const ZWMouseInterface&) = delete;

    // 0 on success, 5 when the settings cannot be opened.
    int findHIDSystemPro();
    // Reads one setting into its currData; 0 or an error code (5 for no record). A failed
    // acceleration read leaves 0 in currData, a failed click-time read -1.
    int getSettingByData(const ZWMouseDataPtr& data);
    // Writes its currData; 0 or the error code.
    int setSettingByData(const ZWMouseDataPtr& data);
    // Reads every setting; those read become their own defaults.
    void getDefaultData();
    // Writes every setting's default back (settings whose default was never read are left).
    void setDefaultData();
    // The double-click interval in 1/900 s; -1 when it cannot be read.
    int getDoubleValue();
    // Writes it; 0 or the error code.
    int setDoubleValue(int value);

    // Non-zero while the settings are open.
    uint32_t mouseDev() const { return m_mouseDev; }
    const std::vector<ZWMouseDataPtr>& subInfoArr() const { return m_subInfoArr; }

private:
    std::shared_ptr<platform::PointerSettingsService> m_service;
    std::vector<ZWMouseDataPtr> m_subInfoArr;
    uint32_t m_mouseDev = 0;
};

// The process's shared interface (created by ZWMouseAction::startSynchronize), or nullptr.
extern std::unique_ptr<ZWMouseInterface> selMouseInterface;
