#pragma once
// The base of every manager: one registered instance per manager type and per world, reached
// through instance() from anywhere.
//
// instance() returns the registered component while it lives; otherwise the first component of
// the type found among the active loaded objects (registered, but left to die with its scene);
// otherwise a new object named "<Type>(Singleton)", kept across scene loads, carrying a fresh
// component. A manager whose class keeps this base's Awake registers itself when created; one with
// an Awake of its own is registered by the first instance() call. A second component of the type
// is neither registered nor destroyed. The quit step clears the registration.
//
// Managers that belong to a scene are not conjured empty: they are reached with Find(), which
// never creates, and callers skip their work when it returns null.
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* instance() {
        engine::World& world = engine::World::Get();
        if (T* found = Find()) return found;
        auto* object = world.CreateObject(engine::TypeName<T>() + "(Singleton)");
        world.DontDestroyOnLoad(object);
        T* created = object->template AddComponent<T>();
        // Inside a creation batch (a scene load, a template build) the creation step would wait for
        // the batch to close; the caller gets the manager now, so it runs now.
        world.FinishCreation(created);
        if (!world.RegisteredSingleton(typeid(T))) world.RegisterSingleton(typeid(T), created);
        return static_cast<T*>(world.RegisteredSingleton(typeid(T)));
    }

    // The registered instance, or one found among the loaded objects; null when there is none.
    static T* Find() {
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        if (auto* registered = world->RegisteredSingleton(typeid(T))) return static_cast<T*>(registered);
        if (T* found = world->template FindObjectOfType<T>()) {
            world->RegisterSingleton(typeid(T), found);
            return found;
        }
        return nullptr;
    }

    static bool HasInstance() { return Find() != nullptr; }

    static void DestroyInstance() {
        if (engine::World* world = engine::World::Current()) world->ClearSingleton(typeid(T));
    }

    void Awake() override {
        engine::World& w = world();
        if (!w.RegisteredSingleton(typeid(T))) w.RegisterSingleton(typeid(T), static_cast<T*>(this));
    }

    void OnApplicationQuit() override { DestroyInstance(); }
};
