#pragma once
// The world: every object of the running program, the scenes it can load by name, the clock, the
// random source, the routine scheduler and the delays, and the frame loop that steps them all.
//
// One world is current at a time (World::Current()); a test makes its own and starts from a clean
// slate. The frame, in this order (written here once; many timings depend on it):
//   1 Poll hooks: platform events, network completions
//   2 fixed steps: as many 0.02 s steps as the game clock owes (Physics hooks, FixedUpdate)
//   3 Start of new components, Update, then resumed routines, then due delays
//   4 LateUpdate
//   5 Render hooks
//   6 end-of-frame routines
//   7 deferred destroys, then a requested scene load
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Delays.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace engine {

enum class FramePhase { Poll, Physics, Render };

class World {
public:
    explicit World(Clock::Mode mode = Clock::Mode::Virtual);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static World& Get(); // throws when no world is current
    void MakeCurrent();

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame (phase 7); children go with their parent.
    void Destroy(Object* target);
    // Destroys now, running OnDisable and OnDestroy; not for use on an object whose step is running.
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* object);
    bool IsAlive(InstanceId id) const { return m_alive.count(id) != 0; }
    Object* Lookup(InstanceId id) const;

    std::vector<GameObject*> RootObjects() const;
    // First object with that name, searching roots and then their children, in creation order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Objects built inside a batch finish their creation steps together when it closes.
    class Batch {
    public:
        explicit Batch(World& world);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& m_world;
    };
    // Runs the creation step (and the enable step) of a component added inside an open batch now
    // instead of when the batch closes, for a caller that hands the component out at once.
    void FinishCreation(Component* component);

    // Scenes.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_scenes.count(name) != 0; }
    // Queues a load for the end of the frame; false (and a log line) for an unknown scene.
    bool LoadScene(const std::string& name);
    // Loads at once (program start, tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return m_activeScene; }
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);

    // The frame.
    void Frame(double unscaledDelta);
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    void SetFocus(bool focused);
    // Sends OnApplicationQuit and marks the program to end after this frame.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }

    // Frames per second the program paces a real-time run at; 0 leaves the pace to the program.
    int targetFrameRate = 0;

    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    Random& random() { return m_random; }
    Scheduler& scheduler() { return m_scheduler; }
    Delays& delays() { return m_delays; }

    // Per-world registry of the singletons (one registered component per type). A component
    // registered under one of its interfaces may give that interface's pointer (`facet`), handed
    // back through `facet` while the component lives, so that finding it needs no cast.
    Component* RegisteredSingleton(std::type_index type, void** facet = nullptr) const;
    void RegisterSingleton(std::type_index type, Component* component, void* facet = nullptr);
    void ClearSingleton(std::type_index type);

    std::size_t ObjectCount() const { return m_objects.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend Object* LookupAlive(InstanceId id);

    void Register(Object* object);
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object, bool wasActive);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    // Drops a component that has had its last steps: its routines, delays, id and update slot.
    void Forget(Component* component);
    void FlushPending();
    void ApplyDestroys();
    void RunStarts();
    // Runs one per-frame step on every started, active and enabled component that has it.
    void RunFrameStep(const char* step, void (Component::*method)(), std::uint8_t frameStep);
    static int StepList(std::uint8_t frameStep);
    // Puts a started, active and enabled component into the lists of the steps its class has.
    void Enlist(Component* c);
    void CallStep(Component* c, const char* step, void (Component::*method)());
    template <class T>
    void Collect(GameObject* object, std::vector<T*>& out, bool includeInactive) const;

    Clock m_clock;
    Random m_random;
    Scheduler m_scheduler;
    Delays m_delays;

    std::unordered_map<InstanceId, Object*> m_alive;
    std::unordered_map<InstanceId, std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_behaviours; // in creation order; nulls are compacted away
    std::size_t m_deadBehaviours = 0;
    // Per frame step, the started components whose class has that step, by id (ids grow in
    // creation order, so a walk keeps that order). A component joins when it starts and each time
    // it is enabled again; a walk drops the ones it finds switched off or running the class's empty
    // default, and the entry of a destroyed one is emptied at once.
    struct Stepping {
        InstanceId id;
        Component* component; // null: dropped, removed at the end of the next walk
    };
    std::vector<Stepping> m_stepping[3];
    std::uint64_t m_steppingInserts[3] = {0, 0, 0}; // a walk finds its place again after one
    // Components enabled in an active object and not yet started, by id (ids grow in creation
    // order, so this walks them in that order); one that is switched off before its start leaves,
    // and comes back the next time it is enabled.
    std::map<InstanceId, Component*> m_toStart;
    std::vector<InstanceId> m_pendingDestroy;
    std::vector<InstanceId> m_pendingAwake; // ids: a pending component may be destroyed first
    int m_batchDepth = 0;

    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::map<int, std::function<void(const std::string&)>> m_sceneListeners;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> m_hooks;
    int m_nextId = 1;
    bool m_quitRequested = false;

    struct Singleton {
        Handle<Component> component;
        void* facet = nullptr;
    };
    std::unordered_map<std::type_index, Singleton> m_singletons;
};

template <class T>
void World::Collect(GameObject* object, std::vector<T*>& out, bool includeInactive) const {
    if (object->IsDestroying()) return;
    if (!includeInactive && !object->activeInHierarchy()) return;
    for (T* t : object->GetComponents<T>()) out.push_back(t);
    for (GameObject* child : object->children()) Collect(child, out, includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : m_roots) Collect(root, out, includeInactive);
    return out;
}

} // namespace engine
