// Named notifications, posted synchronously to the observers registered for them.
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace platform {

namespace {

struct Observer {
    uint64_t id;
    std::string name;
    const void* object;
    NotificationCenter::Callback callback;
    bool removed = false;
};

} // namespace

struct Subscription::State {
    // Shared so that a post's snapshot keeps removed observers (and their callbacks, which
    // may be running) alive until it is done with them.
    std::vector<std::shared_ptr<Observer>> observers;
    uint64_t nextId = 1;

    void remove(uint64_t id) {
        auto it = std::find_if(observers.begin(), observers.end(),
                               [id](const auto& o) { return o->id == id; });
        if (it == observers.end()) return;
        auto observer = *it; // its callback may be the one running
        observer->removed = true;
        observers.erase(it);
    }
};

Subscription::Subscription(Subscription&& other) noexcept
    : m_center(std::move(other.m_center)), m_id(other.m_id) {
    other.m_center.reset();
    other.m_id = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        m_center = std::move(other.m_center);
        m_id = other.m_id;
        other.m_center.reset();
        other.m_id = 0;
    }
    return *this;
}

void Subscription::reset() {
    auto center = m_center.lock();
    m_center.reset();
    if (center) center->remove(m_id);
    m_id = 0;
}

bool Subscription::isActive() const {
    auto center = m_center.lock();
    if (!center) return false;
    return std::any_of(center->observers.begin(), center->observers.end(),
                       [this](const auto& o) { return o->id == m_id; });
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Leaked on purpose: subscriptions held by statics may reset after main returns.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::NotificationCenter() : m_state(std::make_shared<Subscription::State>()) {}

NotificationCenter::~NotificationCenter() {
    for (auto& o : m_state->observers)
        o->removed = true;
}

Subscription NotificationCenter::addObserver(std::string_view name, const void* object,
                                             Callback callback) {
    auto observer = std::make_shared<Observer>(
        Observer{m_state->nextId++, std::string(name), object, std::move(callback)});
    m_state->observers.push_back(observer);
    return Subscription(m_state, observer->id);
}

void NotificationCenter::post(std::string_view name, const void* object, ValueMap userInfo) {
    post(Notification{std::string(name), object, nullptr, std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
    // The center may go away inside a callback; the state stays until this post is done.
    auto state = m_state;
    std::vector<std::shared_ptr<Observer>> matching;
    for (auto& o : state->observers) {
        if (!o->name.empty() && o->name != notification.name) continue;
        if (o->object && o->object != notification.object) continue;
        matching.push_back(o);
    }
    for (auto& o : matching) {
        if (o->removed || !o->callback) continue;
        o->callback(notification);
    }
}

size_t NotificationCenter::observerCount() const {
    return m_state->observers.size();
}

} // namespace platform
