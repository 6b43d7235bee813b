#pragma once
// Small helpers for the table's scene references: finding an object or a component by its path
// below a root (a missing one is logged, since the scene is expected to hold every reference),
// and showing or writing a reference that may be gone.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/ui/Label.h"

namespace table_refs {

inline engine::GameObject* ObjectAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.Find(path);
    if (!object) engine::LogWarning(fmt::format("# {0} : the scene has no \"{1}\"", root.name(), path));
    return object;
}

template <class T> engine::Handle<T> ComponentAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ObjectAt(root, path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (object && !component)
        engine::LogWarning(
            fmt::format("# {0} : \"{1}\" has no {2}", root.name(), path, engine::TypeName<T>()));
    return engine::Handle<T>(component);
}

inline void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

// Shows or hides the object of a referenced component.
template <class T> void ShowOf(const engine::Handle<T>& component, bool show) {
    if (T* c = component.Get()) c->gameObject().SetActive(show);
}

inline void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* l = label.Get()) l->SetText(text);
}

} // namespace table_refs
