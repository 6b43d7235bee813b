/*
 * Owns the program's objects and carries each component from registration through Awake, OnEnable,
 * Start and the per-frame steps to OnDisable and OnDestroy. Registration gives an id and an entry
 * in m_alive; Activate runs the creation steps and queues the component in m_toStart; RunStarts
 * moves it into the sorted stepping lists that RunFrameStep walks. Any step may create, switch off
 * or destroy objects, so the code works on copied lists, looks ids up again and empties entries
 * instead of erasing them under a running walk. Frame fixes the order of it all and leaves queued
 * destroys and scene loads to its end.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/core/Log.h"

namespace engine {
namespace {

World* g_current = nullptr;
// Shared by all worlds in the process, so an id from one world never matches an object of another.
// Counting from 1 leaves 0 free as the value below every id, which RunStarts uses to begin its
// walk.
std::atomic<InstanceId> g_nextInstanceId{1};

} // namespace

Object* LookupAlive(InstanceId id) { return g_current ? g_current->Lookup(id) : nullptr; }

// The newest world becomes the current one. The scheduler and the delays are built on m_clock, so
// it must stay declared before them in the class.
World::World(Clock::Mode mode) : m_clock(mode), m_scheduler(m_clock), m_delays(m_clock) { g_current = this; }

// The world makes itself current while it tears down, so that code in OnDisable and OnDestroy
// reaches this world and not another. Routines are stopped a second time because those steps may
// have started new ones.
World::~World() {
    World* previous = g_current;
    g_current = this;
    m_scheduler.StopAll();
    // A copy, because DestroyNow removes each root from m_roots. One root's steps may also destroy
    // another, hence the check by id.
    auto roots = m_roots;
    for (GameObject* root : roots)
        if (IsAlive(root->GetInstanceID())) DestroyNow(root);
    m_scheduler.StopAll();
    g_current = previous == this ? nullptr : previous;
}

World* World::Current() { return g_current; }

World& World::Get() {
    if (!g_current) throw std::logic_error("no current world");
    return *g_current;
}

void World::MakeCurrent() { g_current = this; }

Object* World::Lookup(InstanceId id) const {
    auto it = m_alive.find(id);
    return it == m_alive.end() ? nullptr : it->second;
}

void World::Register(Object* object) {
    object->m_id = g_nextInstanceId++;
    object->m_world = this;
    m_alive.emplace(object->m_id, object);
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* object = owned.get();
    Register(object);
    object->m_name = std::move(name);
    // A parent that is null or not registered here makes the object a root. Otherwise it takes
    // over the parent's active state, so a child of an inactive parent starts inactive.
    if (parent && IsAlive(parent->GetInstanceID())) {
        object->m_parent = parent;
        object->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(object);
    } else {
        m_roots.push_back(object);
    }
    m_objects.emplace(object->m_id, std::move(owned));
    return object;
}

// A component on an inactive object is registered but gets no steps yet; OnActiveChanged brings it
// to Activate when the object is switched on. m_index is its slot in m_behaviours, which Forget
// needs to empty the right one.
void World::OnComponentAdded(Component* c) {
    Register(c);
    c->m_index = m_behaviours.size();
    m_behaviours.push_back(c);
    if (!c->m_gameObject->activeInHierarchy()) return;
    if (m_batchDepth > 0)
        m_pendingAwake.push_back(c->GetInstanceID());
    else
        Activate(c);
}

// An exception derived from std::exception is logged and ends here, so one failing component
// doesn't keep the others from their steps.
void World::CallStep(Component* c, const char* step, void (Component::*method)()) {
    try {
        (c->*method)();
    } catch (const std::exception& e) {
        LogError(std::string("### ") + step + " failed on " + c->name() + " : " + e.what());
    }
}

// May be called repeatedly for the same component: the flags let Awake run once and OnEnable once
// per enabling. Each flag is set before its call, so a step that leads back here doesn't run
// twice.
void World::Activate(Component* c) {
    if (c->IsDestroying() || !c->m_gameObject->activeInHierarchy()) return;
    const InstanceId id = c->GetInstanceID();
    if (!c->m_awoken) {
        c->m_awoken = true;
        CallStep(c, "Awake", &Component::Awake);
    }
    // Tested afresh because Awake may have disabled the component, marked it for destruction or
    // switched its object off.
    if (c->m_enabled && !c->m_onEnableCalled && !c->IsDestroying() && c->m_gameObject->activeInHierarchy()) {
        c->m_onEnableCalled = true;
        CallStep(c, "OnEnable", &Component::OnEnable);
    }
    // Its steps may have destroyed it.
    if (!IsAlive(id)) return;
    // A component that has started already may have been dropped from the stepping lists while it
    // was off, so it is listed again without a second Start.
    if (!c->m_started)
        m_toStart.emplace(id, c);
    else if (c->isActiveAndEnabled())
        Enlist(c);
}

// Stops the routines but leaves the delays, which Forget cancels. OnDisable runs only to match an
// earlier OnEnable.
void World::Deactivate(Component* c) {
    m_scheduler.StopOwner(c->GetInstanceID());
    if (!c->m_onEnableCalled) return;
    c->m_onEnableCalled = false;
    CallStep(c, "OnDisable", &Component::OnDisable);
}

void World::OnActiveChanged(GameObject* object, bool wasActive) {
    bool nowActive = object->activeInHierarchy();
    if (wasActive == nowActive) return;
    std::vector<GameObject*> subtree;
    object->CollectChildren(subtree, true);
    // Gathered before any step runs, since steps may change the tree and the component lists.
    std::vector<Component*> affected;
    for (GameObject* go : subtree) {
        // Objects inactive on their own were and stay inactive.
        bool chainActive = true;
        // Climbs from the object to just below the one that changed. If A is switched on, its
        // child B is off by itself and B's child C is on, C's climb meets B and C is skipped.
        for (GameObject* o = go; o != object; o = o->m_parent) chainActive = chainActive && o->m_activeSelf;
        if (!chainActive) continue;
        for (auto& c : go->m_components) affected.push_back(c.get());
    }
    if (nowActive) {
        if (m_batchDepth > 0) {
            for (Component* c : affected) m_pendingAwake.push_back(c->GetInstanceID());
            return;
        }
        // Once a step has destroyed the object, the rest of the activation is dropped.
        Handle<GameObject> guard(object);
        for (Component* c : affected)
            if (guard.Get() && IsAlive(c->GetInstanceID())) Activate(c);
    } else {
        for (Component* c : affected)
            if (IsAlive(c->GetInstanceID())) Deactivate(c);
    }
}

// Batches nest by depth: an inner one closing takes it from 2 to 1 and runs nothing, and the
// outermost one flushes.
World::Batch::Batch(World& world) : m_world(world) { ++m_world.m_batchDepth; }

World::Batch::~Batch() {
    if (--m_world.m_batchDepth == 0) m_world.FlushPending();
}

void World::FinishCreation(Component* c) {
    // The id stays queued: the batch's close skips the steps that have run.
    if (c && IsAlive(c->GetInstanceID()) && !c->m_awoken) Activate(c);
}

// Two passes, so every queued component has had its Awake before the first OnEnable of the queue:
// for A and B the order is Awake A, Awake B, OnEnable A, OnEnable B. An id queued twice does no
// harm, as the component's flags stop repeats.
void World::FlushPending() {
    auto pending = std::move(m_pendingAwake);
    m_pendingAwake.clear();
    // Looked up anew for each id, because an earlier step may have destroyed the component.
    auto alive = [this](InstanceId id) { return dynamic_cast<Component*>(Lookup(id)); };
    for (InstanceId id : pending)
        if (Component* c = alive(id); c && !c->m_awoken && c->m_gameObject->activeInHierarchy()) {
            c->m_awoken = true;
            CallStep(c, "Awake", &Component::Awake);
        }
    for (InstanceId id : pending)
        if (Component* c = alive(id)) Activate(c);
}

// The mark takes effect at once and the removal waits for ApplyDestroys. A second call for a
// marked object does nothing, so it is queued once. Descendants are marked too but not queued,
// since DestroyNow takes them with the target.
void World::Destroy(Object* target) {
    if (!target || !IsAlive(target->GetInstanceID()) || target->m_destroying) return;
    target->m_destroying = true;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        std::vector<GameObject*> subtree;
        go->CollectChildren(subtree, true);
        for (GameObject* o : subtree) o->m_destroying = true;
    }
    m_pendingDestroy.push_back(target->GetInstanceID());
}

void World::DestroyImmediate(Object* target) {
    if (!target || !IsAlive(target->GetInstanceID())) return;
    if (auto* go = dynamic_cast<GameObject*>(target))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(target))
        DestroyComponentNow(c);
}

// Must run while the component still exists, as it reads its id, slot and step bits. Entries are
// emptied and not erased, so the positions held by a running walk and by the other components'
// m_index stay right.
void World::Forget(Component* c) {
    m_scheduler.StopOwner(c->GetInstanceID());
    m_delays.CancelOwner(c->GetInstanceID());
    m_alive.erase(c->GetInstanceID());
    m_toStart.erase(c->GetInstanceID());
    for (int k = 0; k < 3; ++k) {
        if (!(c->m_listedSteps & (1 << k))) continue;
        auto& list = m_stepping[k];
        auto at = std::lower_bound(list.begin(), list.end(), c->GetInstanceID(),
                                   [](const Stepping& e, InstanceId id) { return e.id < id; });
        // One id can have several entries: a walk may have emptied one just before the component
        // was enabled and listed again.
        for (; at != list.end() && at->id == c->GetInstanceID(); ++at)
            if (at->component == c) at->component = nullptr;
    }
    m_behaviours[c->m_index] = nullptr;
    ++m_deadBehaviours;
}

void World::DestroyComponentNow(Component* c) {
    Deactivate(c);
    if (c->m_awoken) CallStep(c, "OnDestroy", &Component::OnDestroy);
    Forget(c);
    auto& list = c->m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Works in rounds until one finds no child and no unfinished component. If an OnDestroy adds a
// child, the next round destroys it and the one after ends the loop. Finished components stay in
// m_components until the object goes, so `finished` keeps them from being handled twice.
void World::DestroyNow(GameObject* object) {
    InstanceId id = object->GetInstanceID();
    object->m_destroying = true;
    // Children first, so a parent's OnDestroy sees its subtree gone the way it will stay. What the
    // steps below add to the object (a component, a child) goes with it in another round.
    std::vector<Component*> finished;
    for (;;) {
        auto children = object->m_children;
        for (GameObject* child : children)
            if (IsAlive(child->GetInstanceID())) DestroyNow(child);
        std::vector<Component*> components;
        for (auto& c : object->m_components)
            if (std::find(finished.begin(), finished.end(), c.get()) == finished.end()) components.push_back(c.get());
        if (components.empty() && object->m_children.empty()) break;
        // All components of the round are disabled before the first OnDestroy, and all have had
        // OnDestroy before the first is forgotten.
        for (Component* c : components) Deactivate(c);
        for (Component* c : components)
            if (c->m_awoken) CallStep(c, "OnDestroy", &Component::OnDestroy);
        for (Component* c : components) {
            Forget(c);
            finished.push_back(c);
        }
    }
    auto& list = object->m_parent ? object->m_parent->m_children : m_roots;
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    m_alive.erase(id);
    // Erasing the owning entry frees the object, so this comes last and uses the id copied at the
    // start.
    m_objects.erase(id);
}

void World::ApplyDestroys() {
    // Repeats because OnDisable and OnDestroy may queue more. An id whose object went with its
    // parent looks up as null and is passed over.
    while (!m_pendingDestroy.empty()) {
        auto pending = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (InstanceId id : pending) DestroyImmediate(Lookup(id));
    }
    // Compacts only with more than 64 empty slots that make up over a quarter of the list: 65 of
    // 259 qualifies (260 > 259), 65 of 260 does not. Every m_index must then be rewritten, or
    // Forget would empty another component's slot.
    if (m_deadBehaviours > 64 && m_deadBehaviours * 4 > m_behaviours.size()) {
        std::erase(m_behaviours, nullptr);
        for (std::size_t i = 0; i < m_behaviours.size(); ++i)
            m_behaviours[i]->m_index = i;
        m_deadBehaviours = 0;
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because a scene load looks at roots only; the whole tree is kept
    // with it.
    if (object) object->root()->m_persistent = true;
}

std::vector<GameObject*> World::RootObjects() const { return m_roots; }

// For "A/B/C" it looks for an object named A and asks it for "B/C". If that fails, the search goes
// on to the next A.
GameObject* World::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::vector<GameObject*> all;
    for (GameObject* root : m_roots) root->CollectChildren(all, false);
    for (GameObject* go : all)
        if (go->name() == first) {
            if (slash == std::string_view::npos) return go;
            if (GameObject* found = go->Find(name.substr(slash + 1))) return found;
        }
    return nullptr;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { m_scenes[name] = std::move(builder); }

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        LogError("### Scene not found : " + name);
        return false;
    }
    // One request is held at a time, so a later call in the same frame replaces the earlier one.
    m_pendingScene = name;
    return true;
}

// An unknown name returns before anything is destroyed. A builder that throws is logged, but what
// it had built stays, the listeners are told and the result is true.
bool World::LoadSceneNow(const std::string& name) {
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) {
        LogError("### Scene not found : " + name);
        return false;
    }
    auto roots = m_roots;
    for (GameObject* root : roots)
        if (IsAlive(root->GetInstanceID()) && !root->m_persistent) DestroyNow(root);
    m_activeScene = name;
    {
        // This scope ends before the listeners run, so unless an outer batch is open they find the
        // new components awake and enabled.
        Batch batch(*this);
        try {
            it->second(*this);
        } catch (const std::exception& e) {
            LogError("### Scene " + name + " failed to build : " + e.what());
        }
    }
    // A copy, so a listener may add or remove listeners; one removed during the round is still
    // called in it.
    auto listeners = m_sceneListeners;
    for (auto& [id, listener] : listeners) listener(name);
    return true;
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = m_nextId++;
    m_sceneListeners.emplace(id, std::move(listener));
    return id;
}

void World::RemoveSceneLoadedListener(int id) { m_sceneListeners.erase(id); }

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = m_nextId++;
    m_hooks.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(m_hooks, [&](const Hook& h) { return h.id == id; });
}

void World::RunStarts() {
    // In creation order. Components created or enabled by a Start later in that order get theirs
    // in the same pass, earlier ones in the next, all before any Update.
    for (int pass = 0; pass < 8 && !m_toStart.empty(); ++pass) {
        bool any = false;
        InstanceId after = 0;
        // The next one is found anew after each Start, which may add or destroy components.
        for (auto it = m_toStart.upper_bound(after); it != m_toStart.end();
             it = m_toStart.upper_bound(after)) {
            Component* c = it->second;
            after = it->first;
            m_toStart.erase(it);
            if (c->m_started || !c->isActiveAndEnabled()) continue;
            c->m_started = true;
            any = true;
            // Listed before Start runs, because Start may destroy the component; Forget then finds
            // the entry and empties it.
            Enlist(c);
            CallStep(c, "Start", &Component::Start);
        }
        if (!any) break;
    }
}

// The index must agree with the bit `1 << k` used in Enlist and Forget, so the three step
// constants have to be 1, 2 and 4 in this order.
int World::StepList(std::uint8_t frameStep) {
    return frameStep == Component::kFixedUpdateStep ? 0 : frameStep == Component::kUpdateStep ? 1 : 2;
}

// Skips steps known to be the empty default and lists the component is already in. Ids mostly
// grow, so appending is the quick case; an older component enabled again is inserted in its sorted
// place.
void World::Enlist(Component* c) {
    const InstanceId id = c->GetInstanceID();
    for (int k = 0; k < 3; ++k) {
        const auto bit = static_cast<std::uint8_t>(1 << k);
        if ((c->m_defaultSteps | c->m_listedSteps) & bit) continue;
        auto& list = m_stepping[k];
        auto at = list.empty() || list.back().id < id
                      ? list.end()
                      : std::upper_bound(list.begin(), list.end(), id,
                                         [](InstanceId key, const Stepping& e) { return key < e.id; });
        list.insert(at, Stepping{id, c});
        c->m_listedSteps |= bit;
        // Tells a walk in progress that positions have shifted.
        ++m_steppingInserts[k];
    }
}

void World::RunFrameStep(const char* step, void (Component::*method)(), std::uint8_t frameStep) {
    // Components started during the walk are not in it (starts come before the steps), and one
    // enabled again during it is stepped when it comes later in creation order than the one
    // running, as a walk over every component in that order would do.
    const int k = StepList(frameStep);
    std::vector<Stepping>& list = m_stepping[k];
    std::uint64_t inserts = m_steppingInserts[k];
    bool holes = false;
    const auto after = [&](InstanceId id) {
        return static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), id,
                             [](InstanceId key, const Stepping& e) { return key < e.id; }) -
            list.begin());
    };
    for (std::size_t i = 0; i < list.size();) {
        Component* c = list[i].component;
        const InstanceId id = list[i].id;
        if (!c || !c->m_started || !c->isActiveAndEnabled()) {
            // With the bit cleared, Enlist can add the component again when it is next enabled.
            if (c) c->m_listedSteps &= static_cast<std::uint8_t>(~frameStep);
            list[i].component = nullptr;
            holes = true;
            ++i;
            continue;
        }
        CallStep(c, step, method);
        if (m_steppingInserts[k] != inserts) {
            inserts = m_steppingInserts[k];
            // Resumes at the first larger id. If 7 in the list 3, 7, 9 enables 5, the list becomes
            // 3, 5, 7, 9 and the walk goes on at 9; merely adding one to the index would step 7
            // twice.
            i = after(id);
            // The entry moved: find it to see whether the class's step was the empty default.
            for (std::size_t j = i; j-- > 0 && list[j].id == id;)
                if (list[j].component == c && (c->m_defaultSteps & frameStep)) {
                    c->m_listedSteps &= static_cast<std::uint8_t>(~frameStep);
                    list[j].component = nullptr;
                    holes = true;
                }
            continue;
        }
        // An empty entry: the step destroyed its component.
        if (list[i].component == c && (c->m_defaultSteps & frameStep)) {
            c->m_listedSteps &= static_cast<std::uint8_t>(~frameStep);
            list[i].component = nullptr;
            holes = true;
        }
        ++i;
    }
    // Removal waits until here so that indexes hold during the walk. An entry emptied behind the
    // walk's position may stay until the next walk.
    if (holes) std::erase_if(list, [](const Stepping& e) { return !e.component; });
}

void World::Frame(double unscaledDelta) {
    World* previous = g_current;
    g_current = this;
    auto runHooks = [this](FramePhase phase) {
        // A copy, so hooks may add or remove hooks while they run.
        auto hooks = m_hooks;
        for (auto& hook : hooks) {
            if (hook.phase != phase) continue;
            try {
                hook.fn();
            } catch (const std::exception& e) {
                LogError(std::string("### Frame hook failed : ") + e.what());
            }
        }
    };

    m_clock.BeginFrame(unscaledDelta);
    runHooks(FramePhase::Poll);
    while (m_clock.TakeFixedStep()) {
        runHooks(FramePhase::Physics);
        RunFrameStep("FixedUpdate", &Component::FixedUpdate, Component::kFixedUpdateStep);
    }
    // Comes after the fixed steps, so a new component gets Start and Update in this frame and its
    // first FixedUpdate in a later one.
    RunStarts();
    RunFrameStep("Update", &Component::Update, Component::kUpdateStep);
    m_scheduler.TickFrame();
    m_delays.Tick();
    RunFrameStep("LateUpdate", &Component::LateUpdate, Component::kLateUpdateStep);
    runHooks(FramePhase::Render);
    m_scheduler.TickEndOfFrame();
    ApplyDestroys();
    if (!m_pendingScene.empty()) {
        // The request is taken out before loading, so a scene requested by the builder or a
        // listener is kept for the next frame.
        std::string scene = std::move(m_pendingScene);
        m_pendingScene.clear();
        LoadSceneNow(scene);
    }
    if (previous) g_current = previous;
}

void World::SetFocus(bool focused) {
    // Walks by index because a handler may add components, and growing the vector would invalidate
    // iterators. Those added are reached too.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Component* c = m_behaviours[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            c->OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            LogError(std::string("### OnApplicationFocus failed : ") + e.what());
        }
    }
}

void World::Quit() {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Component* c = m_behaviours[i];
        if (c && c->isActiveAndEnabled()) CallStep(c, "OnApplicationQuit", &Component::OnApplicationQuit);
    }
    m_quitRequested = true;
}

// The facet is cleared first, so a failed lookup leaves null there. It is handed out only while
// the handle still finds the component, and a component marked for destruction counts as absent.
Component* World::RegisteredSingleton(std::type_index type, void** facet) const {
    if (facet) *facet = nullptr;
    auto it = m_singletons.find(type);
    if (it == m_singletons.end()) return nullptr;
    Component* c = it->second.component.Get();
    if (!c || c->IsDestroying()) return nullptr;
    if (facet) *facet = it->second.facet;
    return c;
}

void World::RegisterSingleton(std::type_index type, Component* component, void* facet) {
    // A later registration for the same type replaces the earlier one.
    m_singletons[type] = Singleton{Handle<Component>(component), facet};
}

void World::ClearSingleton(std::type_index type) { m_singletons.erase(type); }

} // namespace engine
