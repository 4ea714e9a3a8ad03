// Where a system service lives: the real backend, made on first use, unless a test put a
// fake in its place.
#pragma once

#include <memory>

namespace platform {

template <class Service> class ServiceSlot {
public:
    using Factory = std::shared_ptr<Service> (*)();
    explicit constexpr ServiceSlot(Factory makeReal) : m_makeReal(makeReal) {}

    Service& get() { return *pointer(); }
    // For holders that must keep the service alive (past a later set()).
    const std::shared_ptr<Service>& pointer() {
        if (!m_service) m_service = m_makeReal();
        return m_service;
    }
    // nullptr puts the real backend back (made again on next use).
    void set(std::shared_ptr<Service> service) { m_service = std::move(service); }

private:
    Factory m_makeReal;
    std::shared_ptr<Service> m_service;
};

} // namespace platform
