/*
 * Forwards a component's requests to its world's services, filing routines and delays under its
 * instance id so they can be dropped by owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

const std::string& Component::name() const { return m_gameObject->name(); }

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // On an inactive object only the flag changes; the world is not told.
    if (!m_gameObject->activeInHierarchy()) return;
    if (value)
        world().Activate(this);
    else
        world().Deactivate(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Also refuses a component not yet awoken or being destroyed; the caller gets an empty handle.
    if (!isActiveAndEnabled()) {
        LogWarning("# StartCoroutine on inactive object : " + name());
        return RoutineHandle();
    }
    return world().scheduler().Start(GetInstanceID(), std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { world().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { world().scheduler().StopOwner(GetInstanceID()); }

DelayHandle Component::Invoke(double seconds, std::function<void()> action) {
    return world().delays().After(GetInstanceID(), seconds, std::move(action));
}

bool Component::CancelInvoke(DelayHandle handle) { return world().delays().Cancel(handle); }

} // namespace engine
