// Pointer settings over the fake service (the machine's settings are never touched), and the
// X11 backend on a private X server.
#include "IOAction/ZWMouseAction.h"

#include "../support/XvfbServer.h"
#include "platform/qt/X11PointerSettings.h"
#include "platform/testing/FakePointerSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

using platform::kClickTimeKey;
using platform::kMouseAccelerationKey;

// Exercises pointer settings on two levels. The fixture tests drive a ZWMouseAction: items are
// added by type, startSynchronize connects the global selMouseInterface and captures the starting
// values, and slider positions are then translated to and from system values held by the fake. The
// system version must be set before positions are read, because it selects the table. The plain
// tests at the end skip the action and talk to the X11 backend directly.
class ZWMouseActionTest : public ::testing::Test {
protected:
    // selMouseInterface is global, so a connection left behind by an earlier test would otherwise
    // carry over into this one.
    void SetUp() override { selMouseInterface.reset(); }
    void TearDown() override { selMouseInterface.reset(); }

    // An action with the given types, synchronised.
    ZWMouseAction synchronised(std::initializer_list<int> types, int osMinor = 6) {
        // Items are added before startSynchronize so that their current values can be captured as
        // the defaults that resetDefault restores.
        ZWMouseAction a;
        for (int t : types)
            a.addSettingItem(t);
        a.startSynchronize();
        a.setIsOSversion(osMinor);
        return a;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the interface is
    // dropped while the fake still exists.
    platform::testing::ScopedFakePointerSettings fake;
};

TEST_F(ZWMouseActionTest, OnlyKnownTypesAreAdded) {
    ZWMouseAction a;
    // Of these only 1, 3 and 1 are accepted. A repeated type is not merged, so the list holds
    // three items in the order they were added.
    for (int t : {0, 5, 6, -1, 1, 3, 1})
        a.addSettingItem(t);
    ASSERT_EQ(a.itemArr().size(), 3u);
    EXPECT_EQ(a.itemArr()[1]->keyNameStr(), kClickTimeKey);
    EXPECT_EQ(a.getDataByType(1), a.itemArr()[0]); // the first of two
    // Type 5 cannot be added as an item, yet it has a value table, equal to that of type 2. Type 6
    // has none.
    EXPECT_EQ(a.getValueArrByType(5), a.getValueArrByType(2));
    EXPECT_EQ(a.getValueArrByType(6), std::nullopt);
}

TEST_F(ZWMouseActionTest, SliderPositionOfTheSystemValue) {
    struct Case {
        int type;
        double value; // system value: acceleration, or click time in seconds
        int osMinor;
        // The index of the value in the table for that type, from 0 to 10. For example, 0.6875 is
        // entry 4 for minor version 6 but entry 3 for minor version 7.
        int position;
    } cases[] = {
        {1, 0.6875, 6, 4},   {1, 0.6875, 7, 3}, // the tables differ by system version
        {1, 3, 6, 9},                           // the first of the two 3s
        {1, 0.69, 6, 4},                        // within 0.01
        {1, 42, 6, 10},                         // no entry: the last position
        {2, 1.699997, 6, 7}, {4, 0.125, 6, 1},  {3, 0.5, 6, 8}, // 450 units of 1/900 s
        {3, 5.0, 6, 0}, // 4500: the slowest has a position too
        {3, 0.15, 6, 10},
    };
    for (const auto& c : cases) {
        // Dropping the interface makes each row connect afresh and read the value stored just
        // below.
        selMouseInterface.reset();
        if (c.type == 3)
            fake->clickTime = static_cast<int64_t>(c.value * 1e9);
        else
            fake->accelerations[c.type == 1   ? kMouseAccelerationKey
                                : c.type == 2 ? platform::kScrollAccelerationKey
                                              : platform::kTrackpadAccelerationKey] = c.value;
        auto a = synchronised({c.type}, c.osMinor);
        EXPECT_EQ(a.getValueByType(c.type), c.position)
            << "type " << c.type << " value " << c.value << " minor " << c.osMinor;
    }
}

TEST_F(ZWMouseActionTest, SettingAPositionWritesItsValue) {
    auto a = synchronised({1, 3});
    // The position comes first and the type second. Position 8 of the click time is 450/900 s,
    // which is written as 500000000 ns.
    a.setValue(8, 3);
    EXPECT_EQ(fake->clickTime, 500000000);
    a.setValue(4, 1);
    EXPECT_DOUBLE_EQ(fake->accelerations[kMouseAccelerationKey], 0.6875);
    // Cleared so that the check for no writes covers only the calls that follow.
    fake->writes.clear();
    // A position outside 0..10 is ignored, not moved to the nearest end.
    for (int bad : {11, -1, 1000})
        a.setValue(bad, 1);
    a.setValue(0, 2); // no setting of that type
    EXPECT_TRUE(fake->writes.empty());
    a.disableByType(1);
    // Disabling writes -1, which differs from choosing position 0.
    EXPECT_DOUBLE_EQ(fake->accelerations[kMouseAccelerationKey], -1);
}

TEST_F(ZWMouseActionTest, ResetRestoresTheValuesFoundAtTheStart) {
    // Stored before synchronising, so this is the value captured as the default.
    fake->accelerations[kMouseAccelerationKey] = 0.875;
    auto a = synchronised({1, 3});
    a.setValue(0, 1);
    a.setValue(0, 3);
    a.resetDefault();
    EXPECT_DOUBLE_EQ(fake->accelerations[kMouseAccelerationKey], 0.875);
    // The test never sets the click time itself, so this is the value the fake started with.
    EXPECT_EQ(fake->clickTime, 500000000);

    a.setValue(2, 1);
    a.getValueByType(1);
    a.applyDefault(); // the present value becomes the one to restore
    // Moves away from the new default so that the reset has something to undo. What returns is
    // 0.3125, the value of position 2, and no longer the 0.875 found at the start.
    a.setValue(9, 1);
    a.resetDefault();
    EXPECT_DOUBLE_EQ(fake->accelerations[kMouseAccelerationKey], 0.3125);
}

TEST_F(ZWMouseActionTest, UnreadableSettingsAreNotRestoredAsZero) {
    // Reads fail while the defaults are being captured, so neither item gets one.
    fake->failReads = {kMouseAccelerationKey, kClickTimeKey};
    auto a = synchronised({1, 3});
    EXPECT_FALSE(a.getDataByType(1)->hasDefault());
    // Reads work again from here, but that does not supply a default afterwards: the reset below
    // has nothing to restore and leaves the 0.5 of position 3 in place.
    fake->failReads.clear();
    a.setValue(3, 1);
    fake->writes.clear();
    a.resetDefault();
    EXPECT_TRUE(fake->writes.empty()); // neither 0 nor -1 is written back
    EXPECT_DOUBLE_EQ(fake->accelerations[kMouseAccelerationKey], 0.5);
}

TEST_F(ZWMouseActionTest, FailuresAreReported) {
    auto a = synchronised({1, 3});
    fake->failWrites = {kMouseAccelerationKey, kClickTimeKey};
    EXPECT_NE(selMouseInterface->setSettingByData(a.getDataByType(1)), 0);
    EXPECT_NE(selMouseInterface->setSettingByData(a.getDataByType(3)), 0);
    fake->failReads = {kClickTimeKey};
    EXPECT_NE(selMouseInterface->getSettingByData(a.getDataByType(3)), 0);
    // A failed read leaves -1 here, not the value of an earlier successful read.
    EXPECT_EQ(selMouseInterface->getDoubleValue(), -1);
    EXPECT_EQ(selMouseInterface->getSettingByData(nullptr), 5);
}

TEST_F(ZWMouseActionTest, WithoutTheSettingsPositionsReadAsZero) {
    // When the service cannot be opened the interface object still exists, but its device is 0,
    // and calls through the action still return.
    fake->failOpen = true;
    auto a = synchronised({1});
    EXPECT_EQ(selMouseInterface->mouseDev(), 0u);
    EXPECT_EQ(a.getValueByType(1), 0); // reads 0: the position of the value 0
    // Stopping destroys the global interface but keeps the action's items, so the next start can
    // capture the default that the first one could not.
    a.sotpSynchronize();
    EXPECT_EQ(selMouseInterface, nullptr);
    fake->failOpen = false;
    a.startSynchronize(); // a new connection and new defaults
    EXPECT_NE(selMouseInterface->mouseDev(), 0u);
    EXPECT_TRUE(a.getDataByType(1)->hasDefault());
}

TEST(X11PointerSettings, MouseAccelerationRoundTripsOnAPrivateServer) {
    if (!zwtest::XvfbServer::available())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb): no X server to set up";
    zwtest::XvfbServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    platform::x11::X11PointerSettings settings(*server.display());
    double v = 0;
    // Reading before open() is refused with a code of its own.
    EXPECT_EQ(settings.getAcceleration(kMouseAccelerationKey, v), platform::kPointerNotOpen);
    ASSERT_EQ(settings.open(), 0);
    for (double value : {0.0, 0.6875, 1.699997, 3.0}) {
        ASSERT_EQ(settings.setAcceleration(kMouseAccelerationKey, value), 0);
        ASSERT_EQ(settings.getAcceleration(kMouseAccelerationKey, v), 0);
        EXPECT_NEAR(v, value, 0.001);
    }
    // -1 is accepted and means off, but it reads back as 0, so a caller cannot tell off from zero
    // by reading.
    EXPECT_EQ(settings.setAcceleration(kMouseAccelerationKey, -1), 0);
    settings.getAcceleration(kMouseAccelerationKey, v);
    EXPECT_EQ(v, 0); // off reads back as no acceleration
    EXPECT_NE(settings.setAcceleration(kMouseAccelerationKey, std::nan("")), 0);
    // Xvfb has no touchpad, and X11 no scrolling speed.
    EXPECT_EQ(settings.getAcceleration(platform::kTrackpadAccelerationKey, v),
              platform::kPointerNoDevice);
    EXPECT_EQ(settings.setAcceleration(platform::kScrollAccelerationKey, 1),
              platform::kPointerUnknownKey);
    settings.close();
}

// A touchpad's speed comes from a device property any client may write: values that are no
// number are refused, as the other reads refuse what they cannot use. Xvfb has no touchpad,
// so its XTEST pointer is given the two properties a libinput touchpad has.
TEST(X11PointerSettings, TouchpadSpeedThatIsNoNumberIsRefused) {
    if (!zwtest::XvfbServer::available())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb): no X server to set up";
    zwtest::XvfbServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    // A second connection, separate from the one the settings use, plays the part of another
    // client that writes the property.
    Display* dpy = XOpenDisplay(server.display()->c_str());
    ASSERT_NE(dpy, nullptr);
    int pad = -1, count = 0;
    XIDeviceInfo* devices = XIQueryDevice(dpy, XIAllDevices, &count);
    // The loop does not stop at a match, so the last slave pointer listed is used. The id starts
    // at -1 so that finding none can be detected.
    for (int i = 0; i < count; ++i)
        if (devices[i].use == XISlavePointer) pad = devices[i].deviceid;
    XIFreeDeviceInfo(devices);
    ASSERT_GE(pad, 0) << "no slave pointer on Xvfb";
    unsigned char on = 1;
    XIChangeProperty(dpy, pad, XInternAtom(dpy, "libinput Tapping Enabled", False), XA_INTEGER, 8,
                     PropModeReplace, &on, 1);
    const Atom speed = XInternAtom(dpy, "libinput Accel Speed", False);
    // Xlib predefines no atom for floating-point properties, so the type has to be looked up by
    // name.
    const Atom floatAtom = XInternAtom(dpy, "FLOAT", False);

    platform::x11::X11PointerSettings settings(*server.display());
    ASSERT_EQ(settings.open(), 0);
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored;
        // The stored range -1..1 maps linearly to 0..3, as (stored + 1) * 1.5: 0 gives 1.5 and 1
        // gives 3. An empty value means the read must be refused.
        std::optional<double> read;
    } cases[] = {{0.0f, 1.5},         {-1.0f, 0.0},
                 {1.0f, 3.0},         {std::nanf(""), std::nullopt},
                 {inf, std::nullopt}, {-inf, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        float f = c.stored;
        XIChangeProperty(dpy, pad, speed, floatAtom, 32, PropModeReplace,
                         reinterpret_cast<unsigned char*>(&f), 1);
        // The settings read over their own connection, so the server must have handled this write
        // first. Without the sync the read could still see the previous row's value.
        XSync(dpy, False);
        // A marker that no accepted row produces, which shows whether a refused read wrote to its
        // output.
        double v = -7;
        const int rc = settings.getAcceleration(platform::kTrackpadAccelerationKey, v);
        if (c.read) {
            EXPECT_EQ(rc, 0);
            EXPECT_NEAR(v, *c.read, 1e-6);
        } else {
            EXPECT_EQ(rc, platform::kPointerRefused);
            EXPECT_EQ(v, -7); // untouched
        }
    }
    settings.close();
    XCloseDisplay(dpy);
}

} // namespace
