#pragma once
// Scenes and object templates described in data: XML text assets under "Scenes/" and
// "Templates/" that name the objects, their place, their widgets and their children, so that
// layout lives in the files and not in code.
//
//   <Scene>                                  a scene: any number of root objects
//     <Object name="UI Root">
//       <Panel depth="0"/>
//       <Object name="Title" position="0 820" active="false">
//         <Label text="Dice" fontSize="64" color="ffd200" width="900" overflow="ShrinkContent"/>
//         <TweenScale from="1 1 1" to="1.1 1.1 1" duration="0.6" style="PingPong"/>
//       </Object>
//     </Object>
//   </Scene>
//
//   <Template>                               a template: exactly one root object
//     <Object name="Row"> ... </Object>
//   </Template>
//
// <Object> attributes: name (required; no "/"), active ("true" or "false"; default true),
// position "x y" or "x y z" (canvas units, origin at the centre, y up), scale "s", "x y" or
// "x y z", rotation (degrees about z). Inside an object, in any order: its components, one element
// per component named by its kind (ComponentRegistry), whose attributes are the kind's properties,
// and its child <Object>s. Text uses the XML escapes ("&#10;" is a line break). Comments are free.
//
// An object may place a registered template instead of being made empty:
//
//   <Object name="Block_11" template="BlockWide" position="-444 120">
//     <Object name="Extra"> ... </Object>       added after the template's own children
//   </Object>
//
// builds the template's root object in the same batch, named "Block_11"; the position, scale,
// rotation and active written on the placing element replace the template root's own, the others
// are kept, and the components and child objects written inside are added after the template's.
// A template not registered yet is read from "Templates/<name>" on first use; a template may place
// other templates. An unknown template or a template that places itself, directly or through
// others, is an error naming the placing file, line and object.
//
// Reading is strict: malformed XML, an unknown element, a missing or bad name, a value of the
// wrong form, a link to no object, or stray text is an error that names the file, the line, the
// element and the object path; nothing is built from such a file. An unknown attribute is logged
// as a warning and skipped. Building runs inside one World::Batch, so every creation step of the
// hierarchy runs after all of it exists; link properties are resolved just before.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/res/ComponentRegistry.h"

namespace engine {

class World;

// A description that cannot be read or built; the text names the file, line and element.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ComponentDescription {
    std::shared_ptr<const ComponentKind> kind;
    // Indexes into the kind's properties with their values, in the kind's table order.
    std::vector<std::pair<int, PropertyValue>> values;
    int line = 0;
};

struct ObjectDescription {
    std::string name;
    std::string templateName; // the template it places; empty for an object made empty
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    float rotation = 0.0f; // degrees about z
    // Which of the above the file wrote: a placement replaces only these on the template's root.
    struct Written {
        bool active = false, position = false, scale = false, rotation = false;
    } written;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    int line = 0;
};

class SceneDescription {
public:
    enum class Kind { Scene, Template };

    // Reads a description from text; `file` is the name its errors give. Throws DescriptionError.
    static SceneDescription Parse(std::string_view xml, std::string file, Kind kind);
    // Reads the text asset at a resource path ("Scenes/Lobby"). Throws DescriptionError.
    static SceneDescription Load(std::string_view path, Kind kind);

    const std::string& file() const { return m_file; }
    const std::vector<ObjectDescription>& roots() const { return m_roots; }

    // Builds the objects under `parent` (null: as roots) in one batch and returns the roots made.
    // Throws DescriptionError when a link names an object without the component it needs, or a
    // placed template is unknown or places itself; what was made is switched off and destroyed at
    // the end of the frame.
    std::vector<GameObject*> Build(World& world, GameObject* parent = nullptr) const;

private:
    std::string m_file;
    std::vector<ObjectDescription> m_roots;
};

// Builds the scene description at a resource path in the world; false (and a log line) when it
// cannot be read or built.
bool LoadSceneDescription(World& world, std::string_view path);
// Reads the description now and registers a scene of that name that builds it.
bool RegisterSceneFromAsset(World& world, const std::string& name, std::string_view path);
// Reads "Templates/<name>" now and registers it with Resources, so Resources::Instantiate(name)
// builds a copy; it replaces any template of the same name.
bool RegisterTemplateFromAsset(const std::string& name);
// Registers every template file under "Templates/"; returns how many were registered.
int RegisterTemplatesFromAssets();

} // namespace engine
