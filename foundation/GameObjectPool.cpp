/*
 * Recycles clones by their active flag: the constructor fills the list with inactive clones,
 * GetNextObject activates the first idle one or builds another, and deactivating a clone by
 * whatever route makes it available again. The list holds handles instead of raw pointers, so
 * clones destroyed elsewhere can be noticed and dropped. Callers must therefore not deactivate a
 * clone they still need, because the next request may hand it out.
 */
#include "foundation/GameObjectPool.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/res/Resources.h"

namespace {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Climbs to the root and composes the poses on the way back: scale, then rotate, then translate. A
// null object yields the identity pose, which ends the recursion and also serves as the frame of a
// root. With a parent at x = 10 and scale 2, a child at local x = 3 ends up at 16.
Pose WorldPose(const engine::GameObject* object) {
    if (!object) return {};
    Pose parent = WorldPose(object->parent());
    const engine::Transform& t = object->transform;
    return {parent.position + parent.rotation * (parent.scale * t.localPosition),
            parent.rotation * t.localRotation, parent.scale * t.localScale};
}

// An axis scaled to zero cannot be inverted; answering 0 keeps infinities and NaN out of the local
// position.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

// Re-parents an object so that its world position and rotation stay where they were.
void SetParentKeepingPose(engine::GameObject* object, engine::GameObject* parent) {
    // Must be read before SetParent, because WorldPose follows the parent link. The new local
    // position undoes the parent's translation, rotation and scale in that order: world x = 16
    // under a parent at 10 with scale 2 becomes (16 - 10) / 2 = 3.
    Pose world = WorldPose(object);
    object->SetParent(parent);
    Pose frame = WorldPose(parent);
    glm::quat inverse = glm::inverse(frame.rotation);
    glm::vec3 local = inverse * (world.position - frame.position);
    object->transform.localPosition = {SafeDivide(local.x, frame.scale.x), SafeDivide(local.y, frame.scale.y),
                                       SafeDivide(local.z, frame.scale.z)};
    object->transform.localRotation = inverse * world.rotation;
}

// An unregistered name gives an empty template, which the constructor reports and IsValid exposes.
// The name is checked only here, so registering it later does not revive the pool. The lambda owns
// a copy of the name, as it outlives this call.
GameObjectPool::Template FromResources(const std::string& name) {
    if (!engine::Resources::Instance().HasTemplate(name)) return {};
    return [name] { return engine::Resources::Instance().Instantiate(name); };
}

} // namespace

GameObjectPool::GameObjectPool(Template prefab, int count, engine::GameObject* parent)
    : _prefab(std::move(prefab)), _parentPtr(parent), _parent(parent) {
    if (!_prefab) {
        engine::LogError("Cannot instantiate null object!");
        return;
    }
    for (int i = 0; i < count; ++i)
        AddClone();
}

GameObjectPool::GameObjectPool(const std::string& templateName, int count, engine::GameObject* parent)
    : GameObjectPool(FromResources(templateName), count, parent) {}

engine::GameObject* GameObjectPool::AddClone() {
    engine::GameObject* clone = _prefab();
    if (!clone) {
        engine::LogError("### GameObjectPool: the template built nothing");
        return nullptr;
    }
    // The clone is built where the template stands; it keeps that place under the parent and
    // takes the template's own scale.
    glm::vec3 scale = clone->transform.localScale;
    engine::GameObject* parent = _parent.Get();
    // The raw pointer is only tested, never dereferenced: it tells a pool made without a parent
    // from one whose parent has since been destroyed.
    if (_parentPtr && !parent)
        engine::LogWarning("# GameObjectPool: the parent is gone; the clone stays a root");
    SetParentKeepingPose(clone, parent);
    clone->transform.localScale = scale;
    // Clones enter the list idle; GetNextObject activates the one it hands out, including one just
    // added.
    clone->SetActive(false);
    _objectList.emplace_back(clone);
    return clone;
}

engine::GameObject* GameObjectPool::GetNextObject() {
    if (!_prefab) {
        engine::LogError("### GameObjectPool: the pool has no template");
        return nullptr;
    }
    engine::GameObject* next = nullptr;
    // Clones destroyed with their scene are dropped on the way.
    std::erase_if(_objectList, [](const auto& handle) { return handle.Get() == nullptr; });
    // The handles were purged just above, so Get() is not null here and needs no check.
    for (const auto& handle : _objectList) {
        engine::GameObject* clone = handle.Get();
        if (!clone->activeSelf()) {
            next = clone;
            break;
        }
    }
    if (!next) next = AddClone();
    if (next) next->SetActive(true);
    return next;
}

void GameObjectPool::freeObject(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void GameObjectPool::ClearAllInstance() {
    // Iterates over a separate vector of pointers, so the loop does not depend on _objectList
    // staying unchanged while clones are switched off.
    for (engine::GameObject* clone : GetItemEnumerator())
        clone->SetActive(false);
}

std::vector<engine::GameObject*> GameObjectPool::GetItemEnumerator() const {
    std::vector<engine::GameObject*> clones;
    for (const auto& handle : _objectList)
        if (engine::GameObject* clone = handle.Get()) clones.push_back(clone);
    return clones;
}
