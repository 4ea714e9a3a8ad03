// Reading and writing pointer settings through the platform's pointer-settings service.
#include "IOAction/ZWMouseInterface.h"

#include "ElseObj/ZWLogger.h"
#include "platform/Geometry.h"

#include <cmath>
#include <limits>

// Opens the pointer-settings service on construction and at once records what the system holds as
// each record's default, then reads and writes single settings on request. A record's currData is
// the exchange slot in both directions: a read fills it, a write sends it. Records of kClickType
// go through getDoubleValue and setDoubleValue, which convert between nanoseconds and 1/900 s, and
// the others go to the service as an acceleration under their key. Restoring the defaults is an
// explicit call to setDefaultData; the destructor only closes the service.
std::unique_ptr<ZWMouseInterface> selMouseInterface;

namespace {
constexpr int kFailed = 5;
constexpr int kClickType = 3;
} // namespace

ZWMouseInterface::ZWMouseInterface() : ZWMouseInterface(std::vector<ZWMouseDataPtr>{}) {}

// The records must be in m_subInfoArr before findHIDSystemPro runs, because a successful open
// reads their defaults straight away.
ZWMouseInterface::ZWMouseInterface(std::vector<ZWMouseDataPtr> settings)
    : m_service(platform::PointerSettingsService::sharedPointer()),
      m_subInfoArr(std::move(settings)) {
    if (findHIDSystemPro() != 0) ZW_LOG_DEBUG("failed to find the HID system");
}

ZWMouseInterface::~ZWMouseInterface() {
    // Close is paired with a successful open only; after a failed one m_mouseDev is still 0.
    if (m_mouseDev != 0) m_service->close();
}

int ZWMouseInterface::findHIDSystemPro() {
    const int r = m_service->open();
    if (r != 0) {
        ZW_LOG_DEBUG("opening the pointer settings returned " + std::to_string(r));
        ZW_LOG_DEBUG("No cursor device found");
        m_mouseDev = 0;
        return kFailed;
    }
    m_mouseDev = 1;
    // A further successful call reads the defaults again, so values changed in the meantime
    // replace the ones recorded first.
    getDefaultData();
    return 0;
}

int ZWMouseInterface::getSettingByData(const ZWMouseDataPtr& data) {
    if (!data) return kFailed;
    if (data->type() == kClickType) {
        const int v = getDoubleValue();
        data->setCurrData(v);
        return v == -1 ? kFailed : 0;
    }
    double value = 0;
    const int r = m_service->getAcceleration(data->keyNameStr(), value);
    data->setCurrData(r == 0 ? value : 0);
    return r;
}

int ZWMouseInterface::setSettingByData(const ZWMouseDataPtr& data) {
    if (!data) return kFailed;
    if (data->type() == kClickType)
        return setDoubleValue(platform::saturatingToInt(data->currData()));
    const int r = m_service->setAcceleration(data->keyNameStr(), data->currData());
    if (r != 0) ZW_LOG_DEBUG("setting the pointer acceleration returned " + std::to_string(r));
    return r;
}

void ZWMouseInterface::getDefaultData() {
    for (const auto& d : m_subInfoArr) {
        // A value that could not be read is no default: restoring it would write 0 (or -1)
        // into the system.
        if (getSettingByData(d) == 0) d->setDefaultData(d->currData());
    }
}

void ZWMouseInterface::setDefaultData() {
    for (const auto& d : m_subInfoArr) {
        if (!d || !d->hasDefault()) continue;
        // setSettingByData sends currData, so the default has to be copied there first. The result
        // is ignored, so one failed write does not keep the remaining settings from being
        // restored.
        d->setCurrData(d->defaultData());
        setSettingByData(d);
    }
}

int ZWMouseInterface::getDoubleValue() {
    int64_t ns = 0;
    if (m_service->getClickTime(ns) != 0) return -1;
    // Adding 0.5 before truncating rounds to the nearest unit: 500000000 ns gives 450.5 and so
    // 450.
    return platform::saturatingToInt(
        std::trunc(static_cast<double>(ns) * 900 / 1000 / 1000 / 1000 + 0.5));
}

int ZWMouseInterface::setDoubleValue(int value) {
    // Widened before multiplying, since a value of 3 would already overflow 32 bits; the largest
    // int times 10^9 still fits in 64.
    const int64_t product = static_cast<int64_t>(value) * 1000 * 1000 * 1000;
    // 450 becomes 500000000 ns. The fraction is cut off, so 1 becomes 1111111 ns, which
    // getDoubleValue rounds back to 1.
    const auto ns = static_cast<int64_t>(std::trunc(static_cast<double>(product) / 900));
    const int r = m_service->setClickTime(ns);
    if (r == 0)
        ZW_LOG_DEBUG("OK");
    else
        ZW_LOG_DEBUG("setting the double-click interval returned " + std::to_string(r));
    return r;
}
