// Named notifications, posted synchronously to the observers registered for them.
#pragma once

#include "platform/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    // The poster's object, for identity only (compare it with your own pointers).
    const void* object = nullptr;
    // Set when the object was posted as a shared_ptr: keeps it alive while observers run.
    std::shared_ptr<const void> objectRef;
    ValueMap userInfo;
};

class NotificationCenter;

// An observer's registration: it is removed when the subscription is destroyed or reset.
// Movable, not copyable. Outliving the center is harmless.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the observer now (it is not called again, not even later in a post that is
    // running). Idempotent; safe from inside the observer's own callback.
    void reset();
    bool isActive() const;

private:
    friend class NotificationCenter;
    struct State;
    Subscription(std::weak_ptr<State> center, uint64_t id)
        : m_center(std::move(center)), m_id(id) {}
    std::weak_ptr<State> m_center;
    uint64_t m_id = 0;
};

class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    // The process's center, used by the framework's own notifications.
    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `callback` for every notification named `name` (empty: every name) whose object
    // is `object` (nullptr: any object). Observers added during a post see the next posts.
    Subscription addObserver(std::string_view name, const void* object, Callback callback);

    // Delivers at once, on the calling thread, to the matching observers in the order they
    // were added. Observers may add or remove observers (themselves included) and post.
    void post(std::string_view name, const void* object = nullptr, ValueMap userInfo = {});
    template <typename T>
    void post(std::string_view name, const std::shared_ptr<T>& object, ValueMap userInfo = {}) {
        Notification n{std::string(name), static_cast<const void*>(object.get()),
                       std::static_pointer_cast<const void>(std::shared_ptr<const T>(object)),
                       std::move(userInfo)};
        post(n);
    }
    void post(const Notification& notification);

    size_t observerCount() const;

private:
    std::shared_ptr<Subscription::State> m_state;
};

} // namespace platform
