// Notification delivery, object filters, removal during a post, and payload values.
#include "platform/NotificationCenter.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using platform::Notification;
using platform::NotificationCenter;
using platform::Subscription;
using platform::Value;
using platform::ValueMap;

// Checks notification delivery and the payload values that travel with it. Observers mostly append
// marks to a string, so one comparison proves both who was called and in what order. Each
// subscription is kept in a local because it owns its registration: resetting or destroying it
// ends delivery. The callbacks capture the test's locals by reference and run inside post, so
// results can be read as soon as post returns.
TEST(NotificationCenter, DeliversByNameAndObjectFilterInOrderOfRegistration) {
    NotificationCenter center;
    int a = 0, b = 0;
    std::string log;
    auto any = center.addObserver("Tip", nullptr, [&](const Notification& n) {
        log += "any";
        EXPECT_EQ(n.userInfo.at("btnID").toInt(), 7);
    });
    auto onlyA = center.addObserver("Tip", &a, [&](const Notification&) { log += "A"; });
    auto onlyB = center.addObserver("Tip", &b, [&](const Notification&) { log += "B"; });
    // An empty name matches every notification, and a null object matches every sender.
    auto all = center.addObserver("", nullptr, [&](const Notification& n) { log += "*" + n.name; });

    center.post("Tip", &a, {{"btnID", 7}});
    EXPECT_EQ(log, "anyA*Tip");
    log.clear();
    // Only the empty-name observer matches "Other", so this post needs no btnID entry.
    center.post("Other", &b);
    EXPECT_EQ(log, "*Other");
    log.clear();
    onlyA.reset();
    center.post("Tip", &a, {{"btnID", 7}});
    EXPECT_EQ(log, "any*Tip");
    EXPECT_FALSE(onlyA.isActive());
    EXPECT_TRUE(onlyB.isActive());
}

TEST(NotificationCenter, ObserversMayRemoveAndAddDuringAPost) {
    NotificationCenter center;
    std::string log;
    // Optionals let a callback destroy a subscription. They are declared after the center, so they
    // are destroyed before it.
    std::optional<Subscription> self, later, added;
    self = center.addObserver("N", nullptr, [&](const Notification&) {
        log += "s";
        self.reset(); // destroys the subscription whose callback is running
        later->reset();
        added = center.addObserver("N", nullptr, [&](const Notification&) { log += "+"; });
    });
    // Registered after `self`, so it is removed before its turn comes and "L" never reaches the
    // log.
    later = center.addObserver("N", nullptr, [&](const Notification&) { log += "L"; });
    bool posted = false;
    auto nested = center.addObserver("N", nullptr, [&](const Notification&) {
        log += "n";
        // This observer also receives its own nested post; without the flag it would post forever.
        if (!posted) {
            posted = true;
            center.post("N"); // re-entrant: sees the observer added meanwhile
        }
    });
    center.post("N");
    // self removed itself and `later`; the observer added meanwhile is not part of the
    // outer post, only of the nested one.
    EXPECT_EQ(log, "snn+");
    log.clear();
    // `posted` is still true, so there is no nested post: the two remaining observers each run
    // once.
    center.post("N");
    EXPECT_EQ(log, "n+");
    EXPECT_EQ(center.observerCount(), 2u);
}

TEST(NotificationCenter, SubscriptionsMoveAndOutliveTheirCenter) {
    int calls = 0;
    Subscription kept;
    {
        NotificationCenter center;
        auto s = center.addObserver("N", nullptr, [&](const Notification&) { ++calls; });
        // The registration moves to `kept`, which outlives the center. Resetting the emptied `s`
        // must not remove it, so the post below still counts one call.
        kept = std::move(s);
        EXPECT_FALSE(s.isActive());
        s.reset(); // moved-from: nothing to remove
        center.post("N");
        EXPECT_EQ(calls, 1);
    }
    EXPECT_FALSE(kept.isActive());
    kept.reset();
}

TEST(NotificationCenter, SharedObjectStaysAliveDuringDeliveryAndComparesByIdentity) {
    auto& center = NotificationCenter::defaultCenter();
    auto view = std::make_shared<std::string>("super view");
    // Taken up front, because `view` is null once the first observer has run.
    const void* identity = view.get();
    std::weak_ptr<std::string> watch = view;
    bool aliveInLastObserver = false;
    // Must be registered before `check`, so that the outside owner is already gone when `check`
    // looks.
    auto drop = center.addObserver("Show", identity, [&](const Notification& n) {
        EXPECT_EQ(n.object, identity);
        EXPECT_EQ(n.userInfo.at("SuperView").object<std::string>().get(), identity);
        view.reset(); // the last outside owner lets go
    });
    auto check = center.addObserver(
        "Show", identity, [&](const Notification&) { aliveInLastObserver = !watch.expired(); });
    // The payload holds the object only weakly, so the post itself has to keep it alive until the
    // last observer returns, and then let go.
    center.post("Show", view, {{"SuperView", Value::object(view)}});
    EXPECT_TRUE(aliveInLastObserver);
    EXPECT_TRUE(watch.expired());
}

TEST(Value, ConversionsAreTotal) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Value v;
        bool b;
        int64_t i;
        double d;
    };
    const Case cases[] = {
        {Value(), false, -1, -1},
        {Value(true), true, 1, 1},
        {Value(42), true, 42, 42},
        {Value(uint64_t(1) << 63), true, INT64_MAX, 9223372036854775807.0},
        {Value(2.9), true, 2, 2.9},
        {Value(-2.9), true, -2, -2.9},
        {Value(1e300), true, INT64_MAX, 1e300},
        {Value(-1e300), true, INT64_MIN, -1e300},
        {Value("12"), false, -1, -1}, // text is not parsed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toBool(), c.b);
        EXPECT_EQ(c.v.toInt(-1), c.i);
        EXPECT_DOUBLE_EQ(c.v.toDouble(-1), c.d);
    }
    // NaN has no nearest integer to clamp to, so the caller's fallback is returned.
    EXPECT_EQ(Value(nan).toInt(-1), -1);
    EXPECT_EQ(Value(nan).toBool(true), true);
    // Numbers are not formatted as text; the result is empty, not "7".
    EXPECT_EQ(Value(7).toString(), "");
}

TEST(Value, NestedListsMapsAndObjects) {
    auto obj = std::make_shared<int>(5);
    Value v(ValueMap{{"list", platform::ValueList{1, "two", 3.0}},
                     {"obj", Value::object(obj)},
                     {"tag", Value::pointer(obj.get())}});
    EXPECT_EQ(v["list"].toList().size(), 3u);
    EXPECT_EQ(v["list"].toList()[1].toString(), "two");
    EXPECT_TRUE(v["missing"].isNull());
    EXPECT_TRUE(platform::valueForKey(v.toMap(), "missing").isNull());
    EXPECT_EQ(platform::valueForKey(v.toMap(), "list"), v["list"]);
    EXPECT_TRUE(v["list"]["x"].isNull()) << "indexing a non-map gives null";
    EXPECT_EQ(*v["obj"].object<int>(), 5);
    EXPECT_EQ(v["obj"].object<double>(), nullptr) << "wrong type gives nothing";
    EXPECT_EQ(v["tag"].object<int>(), nullptr) << "a bare pointer never dereferences";
    EXPECT_EQ(v["obj"], v["tag"]) << "objects compare by identity";
    Value copy = v;
    EXPECT_EQ(copy, v);
    // `obj` was the only strong owner, so this destroys the int although `v` and `copy` still
    // refer to it.
    obj.reset();
    EXPECT_EQ(v["obj"].object<int>(), nullptr) << "weak: gone once the object is";
    // The identity outlives the object as a bare address, fit for comparing but not for
    // dereferencing.
    EXPECT_NE(v["obj"].objectIdentity(), nullptr);
}
