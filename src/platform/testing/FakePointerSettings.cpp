// The test kit's in-memory pointer settings.
#include "platform/testing/FakePointerSettings.h"

namespace platform::testing {

// Serves pointer settings from public fields that tests preset and inspect. Accelerations need a
// successful open first; the click time works without one. Failed calls leave stored values and
// the write log unchanged.
int FakePointerSettings::open() {
    // Counts failed attempts too.
    ++opens;
    if (failOpen) return kPointerNotOpen;
    m_open = true;
    return 0;
}

int FakePointerSettings::getAcceleration(const std::string& key, double& value) {
    if (!m_open) return kPointerNotOpen;
    if (failReads.count(key)) return kPointerRefused;
    auto it = accelerations.find(key);
    if (it == accelerations.end()) return kPointerUnknownKey;
    value = it->second;
    return 0;
}

int FakePointerSettings::setAcceleration(const std::string& key, double value) {
    if (!m_open) return kPointerNotOpen;
    if (failWrites.count(key)) return kPointerRefused;
    // Writing can't add a key: one missing from the map is reported as unknown, as in
    // getAcceleration.
    if (!accelerations.count(key)) return kPointerUnknownKey;
    accelerations[key] = value;
    writes.emplace_back(key, value);
    return 0;
}

int FakePointerSettings::getClickTime(int64_t& nanoseconds) {
    if (failReads.count(kClickTimeKey)) return kPointerRefused;
    nanoseconds = clickTime;
    return 0;
}

int FakePointerSettings::setClickTime(int64_t nanoseconds) {
    if (failWrites.count(kClickTimeKey)) return kPointerRefused;
    clickTime = nanoseconds;
    // The log holds doubles, so the nanoseconds are converted; 500000000 is represented exactly.
    writes.emplace_back(kClickTimeKey, static_cast<double>(nanoseconds));
    return 0;
}

} // namespace platform::testing
