// Slider positions and values of the pointer settings.
#include "IOAction/ZWMouseAction.h"

#include "ElseObj/ZWLogger.h"
#include "ZWAction.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The system key of a setting type. A nullptr result is what makes addSettingItem ignore a type.
const char* keyForType(int type) {
    switch (type) {
    case 1:
        return platform::kMouseAccelerationKey;
    case 2:
        return platform::kScrollAccelerationKey;
    case 3:
        return platform::kClickTimeKey;
    case 4:
        return platform::kTrackpadAccelerationKey;
    default:
        return nullptr;
    }
}

double toDouble(const std::string& text) {
    double v = 0;
    // from_chars ignores the locale, so the decimal point is read the same everywhere. On text it
    // cannot parse it leaves v at 0.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace

void ZWMouseAction::addSettingItem(int type) {
    const char* key = keyForType(type);
    if (!key) return;
    auto d = std::make_shared<ZWMouseData>();
    d->setType(type);
    d->setKeyNameStr(key);
    m_itemArr.push_back(std::move(d));
}

void ZWMouseAction::startSynchronize() {
    // An interface that is already open is kept with the settings it was opened over; only the
    // version below is read again.
    if (!selMouseInterface) selMouseInterface = std::make_unique<ZWMouseInterface>(m_itemArr);
    uint32_t minor = 0;
    ZWAction::getSystemVersionMajor(nullptr, &minor, nullptr);
    m_isOSversion = platform::saturatingToInt(minor);
}

void ZWMouseAction::sotpSynchronize() {
    // From here on setValue and disableByType change only the data in memory, until
    // startSynchronize opens an interface again.
    selMouseInterface.reset();
}

void ZWMouseAction::resetDefault() {
    if (selMouseInterface) selMouseInterface->setDefaultData();
}

void ZWMouseAction::applyDefault() {
    for (const auto& d : m_itemArr)
        d->setDefaultData(d->currData());
}

ZWMouseDataPtr ZWMouseAction::getDataByType(int type) const {
    for (const auto& d : m_itemArr)
        if (d->type() == type) return d;
    return nullptr;
}

std::optional<std::vector<std::string>> ZWMouseAction::getValueArrByType(int type) const {
    switch (type) {
    case 1:
        // The version is 0 until startSynchronize or setIsOSversion sets it, which selects this
        // table. Both tables have 11 entries, but position 2 means 0.3125 here and 0.5 in the
        // other. The closing 3 appears twice, so a value of 3 reads back as position 9, not 10.
        if (m_isOSversion < 7)
            return {{"0", "0.125", "0.3125", "0.5", "0.6875", "0.875", "1", "1.5", "2", "3", "3"}};
        return {{"0", "0.125", "0.5", "0.6875", "0.875", "1", "1.5", "2", "2.5", "3", "3"}};
    case 2:
    case 5:
        return {{"0", "0.125", "0.3125", "0.5", "0.6875", "0.875", "1", "1.699997"}};
    case 3:
        // In units of 1/900 s, slowest first: 4500 is 5 s, 450 is 0.5 s and 135 is 0.15 s.
        return {
            {"4500", "2700", "1800", "1620", "1530", "1260", "990", "720", "450", "180", "135"}};
    case 4:
        return {{"0", "0.125", "0.3125", "0.5", "0.6875", "0.875", "1", "1.5", "2", "3", "3"}};
    default:
        return std::nullopt;
    }
}

int ZWMouseAction::getValueByType(int type) {
    const auto d = getDataByType(type);
    const auto table = getValueArrByType(type);
    if (!d || !table || table->empty()) return 0;
    // Refreshes d from the system before it is read; with no interface open, the value last stored
    // is used.
    if (selMouseInterface) selMouseInterface->getSettingByData(d);
    const double v = d->currData();
    char line[64];
    std::snprintf(line, sizeof line, "%d==%f", type, v);
    ZW_LOG_DEBUG(line);
    // Click times match within one unit (1/900 s), speeds within 0.01; index 0 counts too,
    // so the slowest click time has a position of its own.
    const double tolerance = type == 3 ? 1 : 0.01;
    // The first match wins. In the scroll table 0.69 is 0.0025 away from 0.6875, so it gives
    // position 4.
    for (size_t i = 0; i < table->size(); ++i)
        if (std::fabs(v - toDouble((*table)[i])) < tolerance) return static_cast<int>(i);
    // A current value of -1, as disableByType stores it, matches no entry and also ends up here.
    return static_cast<int>(table->size()) - 1;
}

void ZWMouseAction::setValue(int index, int type) {
    const auto d = getDataByType(type);
    const auto table = getValueArrByType(type);
    if (!d || !table || index < 0 || static_cast<size_t>(index) >= table->size()) return;
    // The data is updated before the interface is called, since the interface is handed only d and
    // no separate value.
    d->setCurrData(toDouble((*table)[static_cast<size_t>(index)]));
    if (selMouseInterface) selMouseInterface->setSettingByData(d);
}

void ZWMouseAction::disableByType(int type) {
    const auto d = getDataByType(type);
    if (!d) return;
    // -1 is in none of the tables, so it cannot be confused with a slider position. Unlike
    // setValue, this needs no table for the type.
    d->setCurrData(-1);
    if (selMouseInterface) selMouseInterface->setSettingByData(d);
}
