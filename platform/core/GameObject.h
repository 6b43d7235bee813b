#pragma once
// A named object of the world: an active flag, a parent and children, a transform, and the
// components that give it behaviour. Objects are made and destroyed through the World, which
// owns them; children are destroyed with their parent.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"

namespace engine {

class Component;

struct Transform {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    bool operator==(const Transform&) const = default;
};

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool activeSelf() const { return m_activeSelf; }
    // Kept up to date by every change of an active flag or a parent, so the per-frame walks read it
    // without climbing the parents.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    // Re-parents this object (null: make it a root).
    void SetParent(GameObject* parent);
    GameObject* root();

    Transform transform;
    // The world place, rotation and scale, and the local-to-world matrix (translation x rotation x
    // scale, times the parents' from the root). They are kept until this transform, a parent's, or
    // the parent itself changes; the transform is written directly, so a change is found by
    // comparing it with the one they came from, up the parents.
    glm::vec3 WorldPosition() const { return Placed().position; }
    glm::vec3 WorldScale() const { return Placed().scale; }
    glm::quat WorldRotation() const { return Placed().rotation; }
    const glm::mat4& LocalToWorldMatrix() const;
    // A number that changes whenever the world place above may have changed: equal numbers mean
    // the object has not moved, turned or scaled in the world in between.
    std::uint64_t WorldStamp() const { return Placed().stamp; }

    // Persistent objects survive scene loads (set on the root).
    bool IsPersistent() const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Finds a descendant by a path of names ("Top/Chips/Chip_10"), or null.
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> component);
    void CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const;
    // Recomputes activeInHierarchy from the own flag and the parent's, and the children's in turn
    // where it changed.
    void RefreshActiveInHierarchy();

    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true; // m_activeSelf and the parent's m_activeInHierarchy
    bool m_persistent = false;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    struct WorldCache {
        Transform from;
        const GameObject* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0; // a new one each time the place is made; 0: not made yet
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool matrixMade = false; // the matrix is made on first use, for the current place
        glm::mat4 matrix{1.0f};
    };
    // The world place, checked against the transforms up the parents and made again where stale.
    const WorldCache& Placed() const;
    // The matrix of a place Placed() has just checked, and its parents'.
    const glm::mat4& MatrixOfPlaced() const;
    mutable WorldCache m_worldPlace;
};

} // namespace engine

// Component must be complete for the template bodies below.
#include "platform/core/Component.h"

namespace engine {

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : m_components)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectChildren(all, includeInactive);
    for (GameObject* go : all)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectChildren(all, includeInactive);
    std::vector<T*> out;
    for (GameObject* go : all)
        for (T* t : go->GetComponents<T>())
            out.push_back(t);
    return out;
}

} // namespace engine
