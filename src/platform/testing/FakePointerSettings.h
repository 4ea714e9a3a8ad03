// Pointer settings held in memory, so tests never change the machine's; a test can make
// opening, reading or writing fail.
#pragma once

#include "platform/testing/ScopedFake.h"

#include "platform/PointerSettings.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform::testing {

class FakePointerSettings : public PointerSettingsService {
public:
    int open() override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    int getAcceleration(const std::string& key, double& value) override;
    int setAcceleration(const std::string& key, double value) override;
    int getClickTime(int64_t& nanoseconds) override;
    int setClickTime(int64_t nanoseconds) override;

    // The system's values (accelerations by key; the click time in nanoseconds).
    std::map<std::string, double> accelerations{{kMouseAccelerationKey, 1.0},
                                                {kScrollAccelerationKey, 0.3125},
                                                {kTrackpadAccelerationKey, 0.6875}};
    int64_t clickTime = 500000000;

    bool failOpen = false;
    std::set<std::string> failReads;  // keys whose reads fail (kClickTimeKey for the click time)
    std::set<std::string> failWrites; // likewise for writes
    // Every successful write, in order: key and value (the click time in nanoseconds).
    std::vector<std::pair<std::string, double>> writes;
    int opens = 0;

private:
    bool m_open = false;
};

using ScopedFakePointerSettings = ScopedFake<FakePointerSettings, PointerSettingsService>;

} // namespace platform::testing
