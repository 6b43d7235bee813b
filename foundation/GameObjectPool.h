#pragma once
// A reuse-first pool of clones of one template object (chips, emoticons, road-map dots, flying
// chips): a request takes the first inactive clone in creation order, and the pool grows by one
// only when every clone is in use. A clone is free while its object is inactive. The pool never
// destroys a clone; clones belong to the scene they were made in, and one destroyed by its scene
// simply drops out of the pool.
//
// The pool is a plain object owned by the component that made it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

class GameObjectPool {
public:
    // Builds one copy of the template as a root object of the current world (null on failure).
    using Template = std::function<engine::GameObject*()>;

    // Makes `count` clones under `parent` (or as roots). With no template it logs
    // "Cannot instantiate null object!" and the pool hands out nothing.
    GameObjectPool(Template prefab, int count, engine::GameObject* parent = nullptr);
    // A template registered with the resources, by name.
    GameObjectPool(const std::string& templateName, int count, engine::GameObject* parent = nullptr);

    // A free clone, activated; a new one when all are in use. Null only for a pool without a
    // template (or one whose template fails to build).
    engine::GameObject* GetNextObject();
    // Deactivates the object, which returns it to its pool.
    static void freeObject(engine::GameObject* object);
    // Deactivates every clone.
    void ClearAllInstance();
    // Switches off the animation controller (a component of type Controller) of every clone.
    template <class Controller> void DisableAllInstance();
    // The clones, in creation order.
    std::vector<engine::GameObject*> GetItemEnumerator() const;
    // How many clones were made (free or in use).
    std::size_t size() const { return _objectList.size(); }

    bool IsValid() const { return static_cast<bool>(_prefab); }

private:
    engine::GameObject* AddClone();

    Template _prefab;
    std::vector<engine::Handle<engine::GameObject>> _objectList;
    engine::GameObject* _parentPtr = nullptr;
    engine::Handle<engine::GameObject> _parent;
};

template <class Controller> void GameObjectPool::DisableAllInstance() {
    for (engine::GameObject* clone : GetItemEnumerator()) {
        if (auto* controller = clone->GetComponent<Controller>())
            controller->SetEnabled(false);
        else
            engine::LogError("### GameObjectPool: " + clone->name() + " has no animation controller");
    }
}
