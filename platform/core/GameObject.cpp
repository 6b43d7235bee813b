#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstring>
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

namespace {

// Whether a transform is the one a world place was made from. Compared as bytes: this runs for
// every object and each of its parents whenever a place is asked for (several times per drawn
// widget a frame), and one block compare is much cheaper than ten float compares. Equal bytes make
// the same place, so a kept place is never stale; values equal in another form (0 and -0) have the
// place made again, to the same result.
bool SameTransform(const Transform& a, const Transform& b) {
    static_assert(sizeof(Transform) == 10 * sizeof(float), "a transform has no padding bytes");
    return std::memcmp(&a, &b, sizeof(Transform)) == 0;
}

} // namespace

const GameObject::WorldCache& GameObject::Placed() const {
    static std::uint64_t s_lastStamp = 0;
    const WorldCache* up = m_parent ? &m_parent->Placed() : nullptr;
    const std::uint64_t parentStamp = up ? up->stamp : 0;
    WorldCache& c = m_worldPlace;
    if (c.stamp != 0 && c.parent == m_parent && c.parentStamp == parentStamp &&
        SameTransform(c.from, transform))
        return c;
    const Transform& t = transform;
    if (up) {
        c.position = up->position + up->rotation * (up->scale * t.localPosition);
        c.rotation = up->rotation * t.localRotation;
        c.scale = up->scale * t.localScale;
    } else {
        c.position = t.localPosition;
        c.rotation = t.localRotation;
        c.scale = t.localScale;
    }
    c.matrixMade = false;
    c.from = t;
    c.parent = m_parent;
    c.parentStamp = parentStamp;
    c.stamp = ++s_lastStamp;
    return c;
}

const glm::mat4& GameObject::MatrixOfPlaced() const {
    WorldCache& c = m_worldPlace;
    if (c.matrixMade) return c.matrix;
    const Transform& t = c.from;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition) *
                            glm::mat4_cast(t.localRotation) * glm::scale(glm::mat4(1.0f), t.localScale);
    c.matrix = m_parent ? m_parent->MatrixOfPlaced() * local : local;
    c.matrixMade = true;
    return c.matrix;
}

const glm::mat4& GameObject::LocalToWorldMatrix() const {
    Placed();
    return MatrixOfPlaced();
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
