// Where a system service lives: the real backend, made on first use, unless a test put a
// fake in its place; sharedSlot gives each service its one process-wide slot.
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

// The process-wide slot of a service whose real backend makeReal makes. Never destroyed:
// backends hold Qt objects, which must not be torn down after Qt itself at exit.
template <class Service, std::shared_ptr<Service> (*makeReal)()>
ServiceSlot<Service>& sharedSlot() {
    static auto* slot = new ServiceSlot<Service>(makeReal);
    return *slot;
}

} // namespace platform
