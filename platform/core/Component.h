#pragma once
// A component: behaviour attached to a GameObject. Its steps, in the order they happen:
//
//   Awake        creation step: when added to an active object (or when its object first becomes
//                active); objects built together (a scene, a template) all finish their
//                creation steps before any of them is enabled.
//   OnEnable     after Awake, and each time the component becomes enabled in an active object.
//   Start        once, before its first Update, on the frame after it was created.
//   FixedUpdate  each fixed step (0.02 s of game time) owed by the frame.
//   Update       every frame while enabled and active.
//   LateUpdate   every frame, after all Updates, the routines and the due delays.
//   OnDisable    when disabled, when its object goes inactive, and before OnDestroy.
//   OnDestroy    when destroyed: at the end of the frame that asked for it, or when a scene load
//                removes its object.
//   OnApplicationFocus(bool), OnApplicationQuit   sent to every active component.
//
// The frame, as World::Frame runs it: 1 events and net poll; 2 fixed steps; 3 Start, Update,
// routines, due delays; 4 LateUpdate; 5 drawing; 6 end-of-frame routines; 7 destroys and scene
// loads. Routines started by a component stop when it is disabled or destroyed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Delays.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // A cancellable delay tied to this component; dropped if the component is destroyed first.
    DelayHandle Invoke(double seconds, std::function<void()> action);
    bool CancelInvoke(DelayHandle handle);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults of the three per-frame steps note that the class has no such step, and the
    // frame stops calling it for this component; so an override must not call these.
    virtual void FixedUpdate() { m_defaultSteps |= kFixedUpdateStep; }
    virtual void Update() { m_defaultSteps |= kUpdateStep; }
    virtual void LateUpdate() { m_defaultSteps |= kLateUpdateStep; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false; // between OnEnable and OnDisable
    std::size_t m_index = 0;       // slot in the world's update list
    enum FrameStep : std::uint8_t { kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4 };
    std::uint8_t m_defaultSteps = 0; // the FrameSteps found to run the default (empty) step
    std::uint8_t m_listedSteps = 0;  // the FrameSteps whose lists of the world hold it
};

} // namespace engine

#include "platform/core/GameObject.h"

// Inline: every frame step asks it of every component that has the step.
inline bool engine::Component::isActiveAndEnabled() const {
    return m_enabled && m_awoken && !IsDestroying() && m_gameObject->activeInHierarchy();
}

template <class T>
T* engine::Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
