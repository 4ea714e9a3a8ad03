// The shortcut registry over the fake hot-key service, and the real X11 service on a private
// X server.
#include "DealWith/ZWHotKeyManger.h"

#include "platform/Application.h"

#include "../support/LogCapture.h"
#include "../support/XvfbServer.h"
#include "platform/qt/X11HotKeyService.h"
#include "platform/testing/FakeHotKeyService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the path of a shortcut from registration to its action. The registry is one shared
// instance, so the fixture empties it around each test and installs a fake service whose press()
// takes the translated modifier mask, while the registry takes the untranslated flags. The last
// tests bypass the registry and use the X11 service directly, one of them with its own press
// handler in place of the registry's.
constexpr int kShift = 0x20000, kControl = 0x40000, kOption = 0x80000, kCommand = 0x100000;
constexpr int kKeyA = 0x00, kKeyS = 0x01, kKeyD = 0x02;

TEST(ZWHotKey, TranslatesModifierFlags) {
    struct Case {
        uint64_t flags;
        uint32_t mask;
    } cases[] = {
        {0, 0},
        {0x120000, 0x300},  // command + shift
        {0x1E0000, 0x1B00}, // all four
        {0x10000, 0},       // caps lock alone
        {0x40000, 0x1000},
        {0x80000, 0x800},
        {0xFFFFFFFF00000000ull | 0x40000, 0x1000}, // bits above 32 ignored
    };
    // Each modifier gives its own bit and the bits are combined: 0x120000 is 0x100000 and 0x20000,
    // which become 0x100 and 0x200, together 0x300.
    for (const auto& c : cases)
        EXPECT_EQ(dd_translateModifierFlags(c.flags), c.mask) << c.flags;
}

class ZWHotKeyMangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager().removeAllHotKeys();
        // Event IDs are handed out from this counter, so resetting it lets a test expect 0, 1, 2.
        manager().setIndexID(0);
    }
    // Runs before the fake member is destroyed, so the shortcuts are released while the fake is
    // still installed.
    void TearDown() override { manager().removeAllHotKeys(); }
    static ZWHotKeyManger& manager() { return ZWHotKeyManger::shartHotKeyManger(); }

    // An action that records what it was called with.
    ZWHotKey::Action recorder(std::vector<std::any>& calls) {
        // The vector is held by reference and the registry keeps the action until TearDown, so no
        // press may arrive after the test body has ended.
        return [&calls](const std::any& a) { calls.push_back(a); };
    }

    platform::testing::ScopedFakeHotKeyService fake;
};

TEST_F(ZWHotKeyMangerTest, PressRunsTheMatchingShortcutWithItsArgument) {
    std::vector<std::any> a, b, c;
    ASSERT_TRUE(manager().addHotkey(kKeyA, kControl, recorder(a)));
    ASSERT_TRUE(manager().addHotkey(kKeyS, kControl, recorder(b), std::string("bee")));
    ASSERT_TRUE(manager().addHotkey(kKeyD, kControl, recorder(c)));
    std::vector<int> ids;
    for (const auto& k : manager().hotKeyArrs())
        ids.push_back(k->eventID());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));

    // 0x1000 is the translated form of kControl, 0x40000.
    EXPECT_TRUE(fake->press(kKeyS, 0x1000));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(b[0]), "bee");
    EXPECT_TRUE(a.empty());

    // Without an argument the shortcut itself is passed.
    EXPECT_TRUE(fake->press(kKeyD, 0x1000));
    ASSERT_EQ(c.size(), 1u);
    // any_cast needs the exact stored type, a raw ZWHotKey pointer, and throws for a shared
    // pointer.
    EXPECT_EQ(std::any_cast<ZWHotKey*>(c[0]), manager().getHotKey(kKeyD, kControl).get());
}

TEST_F(ZWHotKeyMangerTest, DuplicatesAndUnknownCombinationsAreRefused) {
    std::vector<std::any> calls;
    EXPECT_TRUE(manager().addHotkey(kKeyA, kShift | kCommand, recorder(calls)));
    EXPECT_FALSE(manager().addHotkey(kKeyA, kShift | kCommand, recorder(calls)));
    EXPECT_EQ(manager().hotKeyArrs().size(), 1u);
    EXPECT_FALSE(manager().checkHotKey(kKeyA, kShift | kCommand));
    // The two checks differ for a listed combination: checkHotKey answers false, while
    // checkHotKeyByData accepts the listed shortcut itself.
    EXPECT_TRUE(manager().checkHotKeyByData(*manager().hotKeyArrs()[0]));

    EXPECT_FALSE(manager().removeHotkey(kKeyS, kShift));
    EXPECT_TRUE(manager().removeHotkey(kKeyA, kShift | kCommand));
    // Zero also shows that the refused duplicate left no registration behind.
    EXPECT_EQ(fake->registrationCount(), 0u);
}

TEST_F(ZWHotKeyMangerTest, RefusedRegistrationIsReportedAndNotListed) {
    fake->refuse(kKeyA, 0x1000);
    std::vector<std::any> calls;
    EXPECT_FALSE(manager().addHotkey(kKeyA, kControl, recorder(calls)));
    EXPECT_TRUE(manager().hotKeyArrs().empty());

    auto key = std::make_shared<ZWHotKey>();
    key->setKeyCode(kKeyA);
    key->setModifierFlags(kControl);
    key->setIsActive(true); // refused: stays unregistered
    EXPECT_FALSE(key->hotKeyRef());
    // An active shortcut is listed only if the service grants its registration, which is still
    // refused here.
    EXPECT_FALSE(manager().addHotkey(key));
    key->setIsActive(false);
    EXPECT_TRUE(manager().addHotkey(key)); // an inactive one is listed, unregistered
}

TEST_F(ZWHotKeyMangerTest, EventIDsStayUniqueAfterARemoval) {
    std::vector<std::any> a, b, c, d;
    manager().addHotkey(kKeyA, kControl, recorder(a));
    manager().addHotkey(kKeyS, kControl, recorder(b));
    manager().addHotkey(kKeyD, kControl, recorder(c));
    ASSERT_TRUE(manager().removeHotkey(kKeyA, kControl));
    // The first three got IDs 0, 1 and 2. With two left, an ID taken from the list size would be 2
    // and clash with the one for kKeyD.
    ASSERT_TRUE(manager().addHotkey(kKeyA, kOption, recorder(d)));

    std::vector<int> ids;
    for (const auto& k : manager().hotKeyArrs())
        ids.push_back(k->eventID());
    // adjacent_find compares neighbours only, so equal IDs must first be sorted next to each
    // other.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    // Each press reaches exactly its own shortcut.
    fake->press(kKeyD, 0x1000);
    fake->press(kKeyA, 0x800);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_TRUE(b.empty());
}

TEST_F(ZWHotKeyMangerTest, ActivationAndChangesReachTheSystem) {
    std::vector<std::any> calls;
    auto key = std::make_shared<ZWHotKey>();
    key->setKeyCode(kKeyA);
    key->setModifierFlags(kControl);
    key->setEventID(7);
    key->setAction(recorder(calls));
    key->setIsActive(true);
    ASSERT_TRUE(manager().addHotkey(key));
    key->setIsActive(true); // already registered: not twice
    // One call in total: addHotkey did not register the already active shortcut again either.
    EXPECT_EQ(fake->registerCalls(), 1);

    key->setIsActive(false);
    EXPECT_FALSE(fake->press(kKeyA, 0x1000));
    EXPECT_TRUE(calls.empty());
    key->setIsActive(true);

    // Changing an active shortcut moves its registration: the old combination is released and the
    // new one taken, with kShift translated to 0x200.
    EXPECT_TRUE(key->changeKeycode(kKeyS, kShift));
    EXPECT_FALSE(fake->isRegistered(kKeyA, 0x1000));
    EXPECT_TRUE(fake->isRegistered(kKeyS, 0x200));
    // Earlier activations and the change have raised the count, so the repeat is measured against
    // the current value.
    const int calls0 = fake->registerCalls();
    EXPECT_TRUE(key->changeKeycode(kKeyS, kShift)); // same: nothing happens
    EXPECT_EQ(fake->registerCalls(), calls0);

    fake->press(kKeyS, 0x200);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ZWHotKeyMangerTest, ActionMayRemoveItsOwnShortcut) {
    bool ran = false;
    manager().addHotkey(kKeyA, kControl, [&](const std::any&) {
        ran = true;
        // The shortcut leaves the list while its own action is running, so the dispatch has to
        // keep the action alive until it returns.
        manager().removeHotkey(kKeyA, kControl);
    });
    fake->press(kKeyA, 0x1000);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(manager().hotKeyArrs().empty());
}

TEST(X11HotKeyService, WithoutADisplayRegistrationFails) {
    zwtest::LogCapture log;
    platform::x11::X11HotKeyService service(std::string("unix:/nonexistent-zw-display:99"));
    // An unreachable display shows up as an empty result and a log line, not as an exception.
    EXPECT_FALSE(service.registerHotKey(kKeyA, 0x1000, {kZWHotKeySignature, 1}));
    EXPECT_FALSE(service.isConnected());
    EXPECT_TRUE(log.contains(
        "hot key not registered: cannot open the X11 display unix:/nonexistent-zw-display:99"));
}

TEST(X11HotKeyService, ReceivesAPressSentByAnotherClient) {
    // A missing Xvfb skips the test, but one that is installed and fails to start is a failure.
    if (!zwtest::XvfbServer::available())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb): no X server to grab keys on";
    zwtest::XvfbServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    const std::string display = *server.display();

    std::vector<platform::HotKeyID> presses;
    // The handler is shared by all services and refers to the local vector, so it must be replaced
    // before presses goes out of scope.
    platform::HotKeyService::setPressHandler([&](platform::HotKeyID id) { presses.push_back(id); });
    {
        auto service = std::make_shared<platform::x11::X11HotKeyService>(display);
        const uint32_t mods = platform::kHotKeyControl | platform::kHotKeyOption;
        auto handle = service->registerHotKey(kKeyD, mods, {kZWHotKeySignature, 42});
        ASSERT_TRUE(handle);

        // Another client holding the same combination is refused, and the log says why.
        platform::x11::X11HotKeyService other(display);
        {
            zwtest::LogCapture log;
            // A second connection counts as another X client, and the server grants a key grab for
            // one combination to one client at a time.
            EXPECT_FALSE(other.registerHotKey(kKeyD, mods, {kZWHotKeySignature, 43}));
            EXPECT_TRUE(log.contains("(taken by another client)"));
            // X lets the same client grab a combination again, so the service itself has to notice
            // this duplicate.
            EXPECT_FALSE(service->registerHotKey(kKeyD, mods, {kZWHotKeySignature, 46}));
            EXPECT_TRUE(log.contains("this application already holds key code"));
        }
        // A different combination is not ours.
        EXPECT_TRUE(other.registerHotKey(kKeyS, mods, {kZWHotKeySignature, 44}));

        // Through the application's event loop: the connection's socket becomes readable
        // (the sender waited for the server, which writes our event in the same pass).
        ASSERT_TRUE(platform::x11::sendKeyWithXTest(display, kKeyD, mods));
        // The loop ends at the first press; the limit turns a lost event into a failed assertion
        // instead of a hang.
        for (int i = 0; i < 200000 && presses.empty(); ++i)
            platform::Application::processEvents();
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0], (platform::HotKeyID{kZWHotKeySignature, 42}));

        ASSERT_TRUE(platform::x11::sendKeyWithXTest(display, kKeyD, mods));
        // Reads the connection directly, without the event loop; the sender has waited for the
        // server, so the event is already there.
        service->processPendingEvents();
        ASSERT_EQ(presses.size(), 2u);

        // Without the modifiers the key is not the hot key.
        ASSERT_TRUE(platform::x11::sendKeyWithXTest(display, kKeyD, platform::kHotKeyControl));
        // The grab matches the exact modifier set: Control alone does not trigger Control plus
        // Option, and the count stays at 2.
        service->processPendingEvents();
        EXPECT_EQ(presses.size(), 2u);

        // Gives the grab back to the server, so the same key press no longer reaches this service.
        service->unregisterHotKey(*handle);
        ASSERT_TRUE(platform::x11::sendKeyWithXTest(display, kKeyD, mods));
        service->processPendingEvents();
        EXPECT_EQ(presses.size(), 2u);
        // Released, the combination can be taken by the other client now.
        EXPECT_TRUE(other.registerHotKey(kKeyD, mods, {kZWHotKeySignature, 45}));
    }
    // Puts the registry's handler back for whatever runs next in this process.
    platform::HotKeyService::setPressHandler(zwHotKeyHandler);
}

} // namespace
