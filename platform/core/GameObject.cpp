/*
 * Keeps the tree of game objects: active state, parenting, world transforms, components and lookup
 * by path. SetActive and SetParent change a flag or a link, let RefreshActiveInHierarchy carry the
 * result down the subtree, and then tell the World, passing the active state from before the
 * change. World position, rotation and scale are worked out by climbing the parents on each call,
 * while LocalToWorldMatrix keeps its result and uses stamps to notice changes above it. An object
 * moved to no parent goes into the World's list of roots.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    // Unchanged here means unchanged below.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (GameObject* child : m_children)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    // Read before the flag changes, because the World is told the old state when the subtree
    // already holds the new one.
    bool wasActive = activeInHierarchy();
    m_activeSelf = value;
    RefreshActiveInHierarchy();
    world().OnActiveChanged(this, wasActive);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == m_parent || parent == this) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return; // would make a cycle
    bool wasActive = activeInHierarchy();
    World& w = world();
    auto& oldList = m_parent ? m_parent->m_children : w.m_roots;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    m_parent = parent;
    (parent ? parent->m_children : w.m_roots).push_back(this);
    RefreshActiveInHierarchy();
    w.OnActiveChanged(this, wasActive);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

bool GameObject::IsPersistent() const {
    const GameObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o->m_persistent;
}

glm::vec3 GameObject::WorldPosition() const {
    if (!m_parent) return transform.localPosition;
    return m_parent->WorldPosition() +
           m_parent->WorldRotation() * (m_parent->WorldScale() * transform.localPosition);
}

glm::quat GameObject::WorldRotation() const {
    if (!m_parent) return transform.localRotation;
    return m_parent->WorldRotation() * transform.localRotation;
}

glm::vec3 GameObject::WorldScale() const {
    if (!m_parent) return transform.localScale;
    return m_parent->WorldScale() * transform.localScale;
}

const glm::mat4& GameObject::LocalToWorldMatrix() const {
    static std::uint64_t s_lastStamp = 0;
    // The parent goes first: this call may give it a new stamp, which the next line must see. If
    // the parent's stamp moves from 5 to 9, a child that stored 5 rebuilds even though its own
    // transform is unchanged.
    const glm::mat4* parentMatrix = m_parent ? &m_parent->LocalToWorldMatrix() : nullptr;
    const std::uint64_t parentStamp = m_parent ? m_parent->m_worldMatrix.stamp : 0;
    WorldMatrixCache& c = m_worldMatrix;
    if (c.stamp != 0 && c.parent == m_parent && c.parentStamp == parentStamp && c.from == transform)
        return c.matrix;
    const Transform& t = transform;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition) *
                            glm::mat4_cast(t.localRotation) * glm::scale(glm::mat4(1.0f), t.localScale);
    c.matrix = parentMatrix ? *parentMatrix * local : local;
    c.from = t;
    c.parent = m_parent;
    c.parentStamp = parentStamp;
    // The counter is shared by all objects, so a stamp names one build of one matrix.
    c.stamp = ++s_lastStamp;
    return c.matrix;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    world().OnComponentAdded(c);
    return c;
}

// A destroying object, or an inactive one unless asked for, cuts off its whole subtree.
void GameObject::CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const {
    // Depth first, this object first, in child order.
    if (IsDestroying()) return;
    if (!includeInactive && !activeInHierarchy()) return;
    out.push_back(const_cast<GameObject*>(this));
    for (GameObject* child : m_children)
        child->CollectChildren(out, includeInactive);
}

// Takes the first child not being destroyed that matches each part, and never backs up to try a
// namesake. An empty path gives this object, and "A/" gives the same as "A".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->m_children)
            if (!child->IsDestroying() && child->m_name == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

} // namespace engine
