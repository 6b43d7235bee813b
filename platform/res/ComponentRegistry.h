#pragma once
// The component kinds a scene or template description can place, by name ("Label", "Toggle",
// "MsgBox"). A kind is a factory that adds the component to an object and a table of properties,
// each with a value type and a setter; the loader reads a property's text once, checks it against
// the type, and calls the setter on the new component before its creation step runs.
//
// The registry starts empty and knows no kind itself. The widget kinds of platform/ui come from
// engine::ui::RegisterWidgetKinds (platform/ui/WidgetKinds.h), which the program and the test
// programs call at start; game components, which live in upper layers, register their own kinds
// the same way, before the first scene loads:
//
//     engine::ComponentRegistry::Register(engine::ComponentKind::Of<MsgBox>("MsgBox")
//                                             .Field("nDepth", &MsgBox::m_nDepth));
//
// A component that needs widgets of its object tree finds them in its Awake by name path
// (gameObject().Find("Top/Title")): a described hierarchy is built in one World::Batch, so every
// object of it exists by then. A widget that holds a reference itself (a toggle's check mark)
// declares it as a link property: its value is a name path below the component's object ("."
// for the object itself), checked when the file is read and resolved once the whole hierarchy
// exists.
//
// Registering a name again replaces the kind; descriptions read before keep the old one.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeName.h"
#include "platform/render/Color.h"

namespace engine {

// Property text forms: Bool "true" or "false"; Int and Float a decimal number; Text as written;
// Color "rrggbb" or "rrggbbaa"; Vec2 "x y"; Vec3 "x y z"; Enum one of the kind's names; Link a
// name path.
enum class PropertyType { Bool, Int, Float, Text, Color, Vec2, Vec3, Enum, Link };

// A property value as read from a file. Enums read as their int value; a link reads as its path
// and reaches the setter as the object the path names.
using PropertyValue = std::variant<bool, int, float, std::string, Color, glm::vec2, glm::vec3, GameObject*>;

struct Property {
    std::string name;
    PropertyType type = PropertyType::Text;
    std::vector<std::pair<std::string, int>> enumValues;
    std::function<void(Component&, const PropertyValue&)> set;

    // Reads a value of this property's type; throws std::invalid_argument saying what was wrong.
    PropertyValue Parse(std::string_view text) const;
};

// Whitespace-separated decimal numbers; throws std::invalid_argument on anything else.
std::vector<float> ParseNumbers(std::string_view text);

template <class V> struct PropertyTypeOf;
template <> struct PropertyTypeOf<bool> : std::integral_constant<PropertyType, PropertyType::Bool> {};
template <> struct PropertyTypeOf<int> : std::integral_constant<PropertyType, PropertyType::Int> {};
template <> struct PropertyTypeOf<float> : std::integral_constant<PropertyType, PropertyType::Float> {};
template <> struct PropertyTypeOf<std::string> : std::integral_constant<PropertyType, PropertyType::Text> {};
template <> struct PropertyTypeOf<Color> : std::integral_constant<PropertyType, PropertyType::Color> {};
template <> struct PropertyTypeOf<glm::vec2> : std::integral_constant<PropertyType, PropertyType::Vec2> {};
template <> struct PropertyTypeOf<glm::vec3> : std::integral_constant<PropertyType, PropertyType::Vec3> {};

class ComponentKind {
public:
    using Factory = std::function<Component*(GameObject&)>;

    ComponentKind(std::string name, Factory factory)
        : m_name(std::move(name)), m_factory(std::move(factory)) {}

    // A kind that adds a T, with the property "enabled" every component has.
    template <class T> static ComponentKind Of(std::string name);

    // A property stored straight into a member.
    template <class T, class V> ComponentKind& Field(std::string name, V T::*member) {
        return Set<T, V>(std::move(name), [member](T& c, const V& v) { c.*member = v; });
    }
    // A property applied through a function (a member that has a setter of its own).
    template <class T, class V> ComponentKind& Set(std::string name, std::function<void(T&, const V&)> apply);
    // A property naming one of the given values.
    template <class T, class E>
    ComponentKind& Enum(std::string name, E T::*member,
                        std::initializer_list<std::pair<const char*, E>> values);
    // A reference to an object of the described tree, or to the component R on it.
    template <class T, class R> ComponentKind& Link(std::string name, Handle<R> T::*member);

    const std::string& name() const { return m_name; }
    const std::vector<Property>& properties() const { return m_properties; }
    // The index of the named property in the table, or -1.
    int FindProperty(std::string_view name) const;
    Component* AddTo(GameObject& object) const { return m_factory(object); }

private:
    template <class T> static T& Cast(Component& c) { return dynamic_cast<T&>(c); }
    ComponentKind& Add(Property property);

    std::string m_name;
    Factory m_factory;
    std::vector<Property> m_properties;
};

class ComponentRegistry {
public:
    static void Register(ComponentKind kind);
    // The kind of that name, or null.
    static std::shared_ptr<const ComponentKind> Find(std::string_view name);
    static std::vector<std::string> Names();
};

// The name of a type without its namespaces ("Label" for engine::ui::Label), for messages.
std::string ShortTypeName(const std::string& full);

template <class T> ComponentKind ComponentKind::Of(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentKind kind(std::move(name), [](GameObject& o) -> Component* { return o.AddComponent<T>(); });
    // Through the base class: a component's own SetEnabled may mean something else (a button's).
    kind.Set<Component, bool>("enabled", [](Component& c, const bool& v) { c.SetEnabled(v); });
    return kind;
}

template <class T, class V>
ComponentKind& ComponentKind::Set(std::string name, std::function<void(T&, const V&)> apply) {
    Property p;
    p.name = std::move(name);
    p.type = PropertyTypeOf<V>::value;
    p.set = [apply = std::move(apply)](Component& c, const PropertyValue& v) {
        apply(Cast<T>(c), std::get<V>(v));
    };
    return Add(std::move(p));
}

template <class T, class E>
ComponentKind& ComponentKind::Enum(std::string name, E T::*member,
                                   std::initializer_list<std::pair<const char*, E>> values) {
    Property p;
    p.name = std::move(name);
    p.type = PropertyType::Enum;
    for (const auto& [text, value] : values)
        p.enumValues.emplace_back(text, static_cast<int>(value));
    p.set = [member](Component& c, const PropertyValue& v) {
        Cast<T>(c).*member = static_cast<E>(std::get<int>(v));
    };
    return Add(std::move(p));
}

template <class T, class R> ComponentKind& ComponentKind::Link(std::string name, Handle<R> T::*member) {
    Property p;
    p.name = std::move(name);
    p.type = PropertyType::Link;
    p.set = [member](Component& c, const PropertyValue& v) {
        GameObject* target = std::get<GameObject*>(v);
        if constexpr (std::is_same_v<R, GameObject>) {
            Cast<T>(c).*member = Handle<GameObject>(target);
        } else {
            R* found = target->GetComponent<R>();
            if (!found)
                throw std::invalid_argument("\"" + target->name() + "\" has no " +
                                            ShortTypeName(TypeName<R>()));
            Cast<T>(c).*member = Handle<R>(found);
        }
    };
    return Add(std::move(p));
}

} // namespace engine
