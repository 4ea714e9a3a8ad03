// Puts a fresh fake in place of a system service for a test's lifetime, then lets the real
// backend come back.
#pragma once

#include <memory>

namespace platform::testing {

template <class Fake, class Service> class ScopedFake {
public:
    ScopedFake() : m_fake(std::make_shared<Fake>()) { Service::setShared(m_fake); }
    ~ScopedFake() { Service::setShared(nullptr); }
    ScopedFake(const ScopedFake&) = delete;
    ScopedFake& operator=(const ScopedFake&) = delete;
    Fake* operator->() const { return m_fake.get(); }
    Fake& operator*() const { return *m_fake; }

private:
    std::shared_ptr<Fake> m_fake;
};

} // namespace platform::testing
