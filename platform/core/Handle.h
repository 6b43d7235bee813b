#pragma once
// A weak reference to an object or component of the current world. Get() yields null once the
// target has been destroyed (or belongs to a world that is no longer current), so callbacks that
// outlive their requester can check before touching it.
#include "platform/core/Object.h"

namespace engine {

Object* LookupAlive(InstanceId id);

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : m_id(target ? target->GetInstanceID() : 0), m_ptr(target) {} // NOLINT: implicit on purpose

    T* Get() const {
        if (m_id == 0) return nullptr;
        return LookupAlive(m_id) == static_cast<const Object*>(m_ptr) ? m_ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    InstanceId id() const { return m_id; }
    void Reset() { m_id = 0; m_ptr = nullptr; }
    bool operator==(const Handle& other) const { return m_id == other.m_id; }

private:
    InstanceId m_id = 0;
    T* m_ptr = nullptr;
};

} // namespace engine
