/*
 * Reads XML scene and template descriptions and builds game objects from them in two passes.
 * Reader turns the text into a tree of ObjectDescription and checks names, values and links, so a
 * bad file fails before its objects are made. Builder then walks the tree inside one World::Batch,
 * making objects, components and placed templates, and resolves link properties last, when their
 * targets exist. Placing a template may register it, and a registered template's builder starts a
 * build of its own. Errors travel as exceptions; the loading and registering functions log them
 * and return false, while SceneDescription::Build lets them through.
 */
#include "platform/res/SceneDescription.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"

namespace engine {

namespace {

constexpr const char* kObjectElement = "Object";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// An empty parent stands for the top level: "" and "Top" give "Top", then "Top" and "Title" give
// "Top/Title".
std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Whether a link path, starting at `from` ("." is `from` itself), may name an object: false when
// the file shows there is none. A path that goes below a placed template is only known once the
// template is built, and is checked then.
bool MayResolve(const ObjectDescription& from, std::string_view path) {
    if (path == ".") return true;
    // For "Top/Title" the first pass finds the child "Top" and cuts the path to "Title"; the
    // second finds "Title" and stops there, so the result is true. A part with no match sets
    // current to null, which ends the walk with false. Among siblings of one name the first is
    // followed.
    const ObjectDescription* current = &from;
    while (current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const ObjectDescription* next = nullptr;
        for (const ObjectDescription& child : current->children)
            if (child.name == part) {
                next = &child;
                break;
            }
        // Children written in this file are tried first. When none matches, the part may still be
        // inside the template this object places, so the decision is left to ResolveLinks.
        if (!next && !current->templateName.empty()) return true;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return current != nullptr;
}

// Reads one description file into its object tree, or throws naming where it went wrong.
class Reader {
public:
    // The text is held as a view and must outlive the Reader; the file name is copied and serves
    // in messages.
    Reader(std::string_view text, std::string file) : m_text(text), m_file(std::move(file)) {}

    std::vector<ObjectDescription> Read(SceneDescription::Kind kind) {
        pugi::xml_document doc;
        // With its default options pugixml drops comments, the XML declaration and whitespace-only
        // text. A node in the loops below that is not an element is therefore real content, and is
        // reported as unexpected text.
        pugi::xml_parse_result parsed = doc.load_buffer(m_text.data(), m_text.size());
        if (!parsed)
            throw DescriptionError(m_file + ":" + std::to_string(LineAt(parsed.offset)) +
                                   ": not well-formed XML: " + parsed.description());
        const char* expected = kind == SceneDescription::Kind::Scene ? "Scene" : "Template";
        pugi::xml_node top = doc.document_element();
        if (std::string_view(top.name()) != expected)
            Fail(top, "", "the file must hold one <" + std::string(expected) + "> element");
        // pugixml accepts several top elements in one document, so a second one has to be looked
        // for here.
        for (pugi::xml_node other = top.next_sibling(); other; other = other.next_sibling())
            if (other.type() == pugi::node_element) Fail(other, "", "a second top element");
        WarnUnknownAttributes(top, "", {});

        std::vector<ObjectDescription> roots;
        for (pugi::xml_node node : top.children()) {
            if (node.type() != pugi::node_element) Fail(top, "", "unexpected text");
            if (std::string_view(node.name()) != kObjectElement)
                Fail(node, "", "unknown element (a scene or template holds <Object> elements)");
            roots.push_back(ReadObject(node, ""));
        }
        if (kind == SceneDescription::Kind::Template && roots.size() != 1)
            Fail(top, "", "a template holds exactly one <Object>");
        // Links are checked once the whole tree is read, because a component may be written before
        // the child object it names.
        for (const ObjectDescription& root : roots)
            CheckLinks(root, root.name);
        return roots;
    }

private:
    // Every element asks for its line, so the newlines are found once per file and looked up.
    int LineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        if (!m_newlinesFound) {
            for (std::size_t i = m_text.find('\n'); i != std::string_view::npos; i = m_text.find('\n', i + 1))
                m_newlines.push_back(i);
            m_newlinesFound = true;
        }
        const auto at =
            std::lower_bound(m_newlines.begin(), m_newlines.end(), static_cast<std::size_t>(offset));
        return 1 + static_cast<int>(at - m_newlines.begin());
    }
    int Line(pugi::xml_node node) const { return LineAt(node.offset_debug()); }

    std::string Where(int line, std::string_view element, const std::string& path) const {
        std::string where = m_file + ":" + std::to_string(line) + ": <" + std::string(element) + ">";
        if (!path.empty()) where += " in " + Quoted(path);
        return where;
    }
    [[noreturn]] void Fail(pugi::xml_node node, const std::string& path, const std::string& what) const {
        throw DescriptionError(Where(Line(node), node.name(), path) + ": " + what);
    }

    // Warns of attributes outside `known`; fails on an attribute given twice.
    void WarnUnknownAttributes(pugi::xml_node node, const std::string& path,
                               const std::set<std::string_view>& known) {
        std::set<std::string_view> seen;
        for (pugi::xml_attribute a : node.attributes()) {
            // pugixml keeps a repeated attribute instead of rejecting it, and its lookup by name
            // would quietly use the first.
            if (!seen.insert(a.name()).second)
                Fail(node, path, "attribute " + Quoted(a.name()) + " given twice");
            if (!known.count(a.name()))
                LogWarning("# " + Where(Line(node), node.name(), path) + ": unknown attribute " +
                           Quoted(a.name()) + " ignored");
        }
    }

    // Reads the object's own attributes, then its child elements, calling itself for nested
    // objects. Until the name has been checked there is no path for this object, so errors about
    // the name show the parent's path.
    ObjectDescription ReadObject(pugi::xml_node node, const std::string& parentPath) {
        ObjectDescription d;
        d.line = Line(node);
        pugi::xml_attribute name = node.attribute("name");
        if (!name) Fail(node, parentPath, "an object needs a name");
        d.name = name.value();
        if (d.name.empty() || d.name.find('/') != std::string::npos)
            Fail(node, parentPath, "bad object name " + Quoted(d.name) + " (not empty, no \"/\")");
        const std::string path = ChildPath(parentPath, d.name);
        WarnUnknownAttributes(node, path, {"name", "template", "active", "position", "scale", "rotation"});

        if (pugi::xml_attribute a = node.attribute("template")) {
            d.templateName = a.value();
            if (d.templateName.empty()) Fail(node, path, "the template name is empty");
        }
        try {
            if (pugi::xml_attribute a = node.attribute("active")) {
                // Used for its Parse alone, so that "active" takes the same text forms as a
                // component's Bool property; it has no setter to call.
                static const Property flag{"active", PropertyType::Bool, {}, {}};
                d.active = std::get<bool>(flag.Parse(a.value()));
                // The written flags tell an attribute that was given from one left at its default.
                // Place needs this for an object that places a template: what is not written keeps
                // the template's value.
                d.written.active = true;
            }
            if (pugi::xml_attribute a = node.attribute("position")) {
                std::vector<float> v = ParseNumbers(a.value());
                if (v.size() < 2 || v.size() > 3)
                    throw std::invalid_argument("position is \"x y\" or \"x y z\"");
                // "10 20" gives (10, 20, 0).
                d.position = {v[0], v[1], v.size() == 3 ? v[2] : 0.0f};
                d.written.position = true;
            }
            if (pugi::xml_attribute a = node.attribute("scale")) {
                std::vector<float> v = ParseNumbers(a.value());
                if (v.empty() || v.size() > 3)
                    throw std::invalid_argument("scale is \"s\", \"x y\" or \"x y z\"");
                // A single number scales all three axes, while two leave z at 1: "2" gives (2, 2,
                // 2) and "2 3" gives (2, 3, 1).
                d.scale =
                    v.size() == 1 ? glm::vec3(v[0]) : glm::vec3(v[0], v[1], v.size() == 3 ? v[2] : 1.0f);
                d.written.scale = true;
            }
            if (pugi::xml_attribute a = node.attribute("rotation")) {
                std::vector<float> v = ParseNumbers(a.value());
                if (v.size() != 1) throw std::invalid_argument("rotation is one angle in degrees");
                d.rotation = v[0];
                d.written.rotation = true;
            }
        } catch (const std::invalid_argument& e) {
            // The number and flag parsers know nothing of the file, so their message gets the
            // file, line and object path here.
            Fail(node, path, e.what());
        }

        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) Fail(node, path, "unexpected text");
            std::string_view element = child.name();
            // Tested before the registry, so a component kind registered as "Object" would never
            // be reached from a file.
            if (element == kObjectElement) {
                d.children.push_back(ReadObject(child, path));
            } else if (auto kind = ComponentRegistry::Find(element)) {
                d.components.push_back(ReadComponent(child, path, std::move(kind)));
            } else {
                Fail(child, path, "unknown element (neither <Object> nor a component kind)");
            }
        }
        return d;
    }

    // Stores each value under its index in the kind's property table. The indexes have meaning for
    // this very table, so the kind is kept with them and stays the same even if its name is
    // registered again later.
    ComponentDescription ReadComponent(pugi::xml_node node, const std::string& path,
                                       std::shared_ptr<const ComponentKind> kind) {
        ComponentDescription c;
        c.line = Line(node);
        std::set<std::string_view> known;
        for (const Property& p : kind->properties())
            known.insert(p.name);
        WarnUnknownAttributes(node, path, known);
        for (pugi::xml_attribute a : node.attributes()) {
            int index = kind->FindProperty(a.name());
            // Already warned about by WarnUnknownAttributes.
            if (index < 0) continue;
            try {
                c.values.emplace_back(index, kind->properties()[static_cast<size_t>(index)].Parse(a.value()));
            } catch (const std::invalid_argument& e) {
                Fail(node, path, Quoted(a.name()) + ": " + e.what());
            }
        }
        // Setters run in the order of the property table, not in the order the attributes were
        // written: attributes with indexes 3, 0, 2 are applied as 0, 2, 3. A setter may thus count
        // on an earlier property being set, except for links, which come after all the others.
        std::sort(c.values.begin(), c.values.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        if (pugi::xml_node inner = node.first_child())
            Fail(node, path,
                 inner.type() == pugi::node_element ? "a component holds no elements" : "unexpected text");
        c.kind = std::move(kind);
        return c;
    }

    // Fails on a link that the file itself shows to lead nowhere. The value is still the path as
    // text here; it becomes an object in ResolveLinks.
    void CheckLinks(const ObjectDescription& object, const std::string& path) const {
        for (const ComponentDescription& c : object.components)
            for (const auto& [index, value] : c.values) {
                const Property& p = c.kind->properties()[static_cast<size_t>(index)];
                if (p.type != PropertyType::Link) continue;
                const std::string& target = std::get<std::string>(value);
                if (!MayResolve(object, target))
                    throw DescriptionError(Where(c.line, c.kind->name(), path) + ": " + Quoted(p.name) +
                                           ": no object " + Quoted(target) + " below this one");
            }
        for (const ObjectDescription& child : object.children)
            CheckLinks(child, ChildPath(path, child.name));
    }

    std::string_view m_text;
    std::string m_file;
    mutable std::vector<std::size_t> m_newlines; // offsets of the text's newlines, in order
    mutable bool m_newlinesFound = false;
};

// A link property waiting for the whole hierarchy to exist.
struct PendingLink {
    // These pointers lead into the component and its description, so the description must stay
    // alive until ResolveLinks has run. The path is a copy because Make puts it together in
    // temporaries that are gone by then.
    Component* component;
    const ComponentDescription* description;
    const Property* property;
    const std::string* target;
    std::string path;
    const std::string* file;
};

// Declared ahead because PlaceTemplate registers the templates it loads, while the definition
// needs BuildObjects, which in turn needs Builder.
void RegisterDescribedTemplate(const std::string& name, std::shared_ptr<const SceneDescription> description);

// Serves one build: Make is called for each root, then ResolveLinks once, all inside the caller's
// batch. After an exception made() still lists the top objects, for the caller to take away.
class Builder {
public:
    // `placing`: the template being built by name, if any, so that placing it again is a cycle.
    Builder(World& world, GameObject* top, const std::string* placing) : m_world(world), m_top(top) {
        if (placing) m_placing.push_back(*placing);
    }

    // The objects made directly under the build's parent, so far.
    const std::vector<GameObject*>& made() const { return m_made; }

    // Makes the object `d` describes under `parent`, its components and its children; `file` is
    // the description `d` comes from, `path` the object's path in the file being built.
    GameObject* Make(const ObjectDescription& d, const std::string& file, GameObject* parent,
                     const std::string& path) {
        GameObject* object = nullptr;
        if (d.templateName.empty()) {
            object = m_world.CreateObject(d.name, parent);
            // A new object takes all four values, defaults included; a placed template below takes
            // only those written in the file.
            Place(*object, d, {true, true, true, true});
        } else {
            object = PlaceTemplate(d, file, parent, path);
            Place(*object, d, d.written);
        }
        // Recorded at once, so that a failure further down still finds it to take away.
        if (parent == m_top && std::find(m_made.begin(), m_made.end(), object) == m_made.end())
            m_made.push_back(object);
        // For a placed template, the template's own components and children are there already, so
        // what this file adds comes after them.
        for (const ComponentDescription& c : d.components) {
            Component* component = c.kind->AddTo(*object);
            // A link waits in m_links because its target may be a later child that has not been
            // made yet; other values are applied at once.
            for (const auto& [index, value] : c.values) {
                const Property& p = c.kind->properties()[static_cast<size_t>(index)];
                if (p.type == PropertyType::Link)
                    m_links.push_back({component, &c, &p, &std::get<std::string>(value), path, &file});
                else
                    Apply(*component, c, p, value, path, file);
            }
        }
        for (const ObjectDescription& child : d.children)
            Make(child, file, object, ChildPath(path, child.name));
        return object;
    }

    void ResolveLinks() {
        for (const PendingLink& link : m_links) {
            // The path starts at the object that holds the component, not at the root of the
            // build.
            GameObject& owner = link.component->gameObject();
            GameObject* target = *link.target == "." ? &owner : owner.Find(*link.target);
            // The setter made by ComponentKind::Link may use the target without a check, so a null
            // must not get past this point. This is also where a path into a placed template,
            // which MayResolve let through, is finally tested.
            if (!target)
                Throw(*link.description, link.path, *link.file,
                      Quoted(link.property->name) + ": no object " + Quoted(*link.target));
            Apply(*link.component, *link.description, *link.property, target, link.path, *link.file);
        }
    }

private:
    static void Place(GameObject& object, const ObjectDescription& d, ObjectDescription::Written written) {
        if (written.position) object.transform.localPosition = d.position;
        if (written.scale) object.transform.localScale = d.scale;
        if (written.rotation)
            object.transform.localRotation =
                glm::angleAxis(glm::radians(d.rotation), glm::vec3(0.0f, 0.0f, 1.0f));
        // Switched off before its components arrive, so none of them wakes until it is switched on.
        if (written.active) object.SetActive(d.active);
    }

    // Builds the root of the template `d` places, named as `d`.
    GameObject* PlaceTemplate(const ObjectDescription& d, const std::string& file, GameObject* parent,
                              const std::string& path) {
        const std::string& name = d.templateName;
        Resources& resources = Resources::Instance();
        // A registered description comes first, then a template made in code, and a file is read
        // only when neither exists. The file is registered once read, so the next placing finds it
        // without loading it again.
        auto description = resources.TemplateDescription(name);
        if (!description && !resources.HasTemplate(name) &&
            resources.FindFile("Templates/" + name, {".xml"})) {
            try {
                description = std::make_shared<const SceneDescription>(
                    SceneDescription::Load("Templates/" + name, SceneDescription::Kind::Template));
            } catch (const std::exception& e) {
                Fail(d, path, file, "template " + Quoted(name) + ": " + e.what());
            }
            RegisterDescribedTemplate(name, description);
        }
        GameObject* object = nullptr;
        if (description) {
            // m_placing holds the templates now open around this one. If A places B and B places
            // A, the list is A, B when A comes up again, and the message reads "A -> B -> A".
            // Without this check the build would recurse without end.
            if (std::find(m_placing.begin(), m_placing.end(), name) != m_placing.end()) {
                std::string chain;
                for (const std::string& placing : m_placing)
                    chain += placing + " -> ";
                Fail(d, path, file, "template " + Quoted(name) + " places itself (" + chain + name + ")");
            }
            // Its descriptions are pointed at until the links are resolved, whatever Resources does.
            m_kept.push_back(description);
            // Removed again after Make, so placing the same template twice side by side is allowed
            // and only nesting counts as a cycle.
            m_placing.push_back(name);
            // Built by this same Builder rather than through Instantiate, so its links join
            // m_links and its errors reach the caller. Messages from inside it show the template's
            // file and lines, but the path of the object that placed it.
            object = Make(description->roots().front(), description->file(), parent, path);
            m_placing.pop_back();
        } else if (resources.HasTemplate(name)) {
            // A template made in code has no description to walk; its builder runs as a whole, and
            // a null from it fails the build.
            object = resources.Instantiate(name, parent);
            if (!object) Fail(d, path, file, "template " + Quoted(name) + " could not be built");
        } else {
            Fail(d, path, file, "unknown template " + Quoted(name));
        }
        // Replaces the name the template's root was made with, so that link paths in the placing
        // file find the object under the name written there.
        object->SetName(d.name);
        return object;
    }

    void Apply(Component& component, const ComponentDescription& c, const Property& p,
               const PropertyValue& value, const std::string& path, const std::string& file) {
        // A setter can throw, for example when a link's target lacks the wanted component; the
        // file, line and property are added here.
        try {
            p.set(component, value);
        } catch (const std::exception& e) {
            Throw(c, path, file, Quoted(p.name) + ": " + e.what());
        }
    }
    [[noreturn]] static void Throw(const ComponentDescription& c, const std::string& path,
                                   const std::string& file, const std::string& what) {
        throw DescriptionError(file + ":" + std::to_string(c.line) + ": <" + c.kind->name() + "> in " +
                               Quoted(path) + ": " + what);
    }
    [[noreturn]] static void Fail(const ObjectDescription& d, const std::string& path,
                                  const std::string& file, const std::string& what) {
        throw DescriptionError(file + ":" + std::to_string(d.line) + ": <" + kObjectElement + "> in " +
                               Quoted(path) + ": " + what);
    }

    World& m_world;
    GameObject* m_top;
    std::vector<GameObject*> m_made;
    std::vector<PendingLink> m_links;
    std::vector<std::string> m_placing; // the templates being placed, outermost first
    std::vector<std::shared_ptr<const SceneDescription>> m_kept;
};

// Builds the description's objects under `parent` in one batch; see SceneDescription::Build.
std::vector<GameObject*> BuildObjects(const SceneDescription& description, World& world, GameObject* parent,
                                      const std::string* templateName) {
    // Declared before the builder and left only after the links are resolved or the catch block
    // has run. Components that look up other objects when they wake therefore find the complete
    // hierarchy.
    World::Batch batch(world);
    Builder builder(world, parent, templateName);
    try {
        for (const ObjectDescription& d : description.roots())
            builder.Make(d, description.file(), parent, d.name);
        // Waits for all roots to be made, so no setter of a link runs on a half-built tree.
        builder.ResolveLinks();
    } catch (...) {
        // Switched off before the batch closes, so none of it runs a step; gone at the frame's end.
        for (GameObject* root : builder.made()) {
            root->SetActive(false);
            world.Destroy(root);
        }
        throw;
    }
    return builder.made();
}

// Registers a description read from "Templates/<name>" with Resources.
void RegisterDescribedTemplate(const std::string& name, std::shared_ptr<const SceneDescription> description) {
    // The builder holds the description through its own shared_ptr, so it keeps working if
    // Resources replaces or drops the entry while it runs.
    Resources::Instance().RegisterTemplate(
        name, description, [name, description](GameObject* parent) -> GameObject* {
            try {
                World& world = parent ? parent->world() : World::Get();
                // Passing the name starts the chain of placed templates with it, so a template
                // that places itself is noticed at the first nested use. The front element exists
                // because Reader accepts a template with exactly one root.
                return BuildObjects(*description, world, parent, &name).front();
            } catch (const std::exception& e) {
                // A template builder reports failure by returning null, so the exception stops
                // here and BuildObjects has already removed what was made.
                LogError(std::string("### ") + e.what());
                return nullptr;
            }
        });
}

std::shared_ptr<const SceneDescription> LoadShared(std::string_view path, SceneDescription::Kind kind) {
    try {
        return std::make_shared<const SceneDescription>(SceneDescription::Load(path, kind));
    } catch (const std::exception& e) {
        LogError(std::string("### ") + e.what());
        return nullptr;
    }
}

} // namespace

SceneDescription SceneDescription::Parse(std::string_view xml, std::string file, Kind kind) {
    SceneDescription description;
    // Reader takes its own copy of the file name, which leaves the parameter free to be moved on
    // the next line.
    description.m_roots = Reader(xml, file).Read(kind);
    description.m_file = std::move(file);
    return description;
}

SceneDescription SceneDescription::Load(std::string_view path, Kind kind) {
    Resources& resources = Resources::Instance();
    auto found = resources.FindFile(path, {".xml", ""});
    if (!found) throw DescriptionError(std::string(path) + ": no such description file");
    std::ifstream in(*found, std::ios::binary);
    if (!in) throw DescriptionError(std::string(path) + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Messages name the file relative to the asset root, with its extension and forward slashes.
    return Parse(text.str(), found->lexically_relative(resources.root()).generic_string(), kind);
}

std::vector<GameObject*> SceneDescription::Build(World& world, GameObject* parent) const {
    // No template name is given, so the chain of placed templates starts empty. Exceptions go on
    // to the caller.
    return BuildObjects(*this, world, parent, nullptr);
}

bool LoadSceneDescription(World& world, std::string_view path) {
    try {
        // The description is gone after this line; building resolves all links before it returns,
        // so nothing made by it still needs the description.
        SceneDescription::Load(path, SceneDescription::Kind::Scene).Build(world);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("### ") + e.what());
        return false;
    }
}

// The file is read and checked now, so a bad one is reported at registration and not at the first
// load. Each load then builds from the same description, and later edits to the file have no
// effect until it is registered again.
bool RegisterSceneFromAsset(World& world, const std::string& name, std::string_view path) {
    auto description = LoadShared(path, SceneDescription::Kind::Scene);
    if (!description) return false;
    // A failure to build is thrown to the scene load, which logs it.
    world.RegisterScene(name, [description](World& w) { description->Build(w); });
    return true;
}

// Replaces a template already registered under the name; on failure the earlier one stays.
bool RegisterTemplateFromAsset(const std::string& name) {
    auto description = LoadShared("Templates/" + name, SceneDescription::Kind::Template);
    if (!description) return false;
    RegisterDescribedTemplate(name, std::move(description));
    return true;
}

int RegisterTemplatesFromAssets() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> names;
    // Takes files directly in the folder, not in subfolders. With the error code given, a missing
    // folder yields an empty list and the result is 0.
    for (const auto& entry : fs::directory_iterator(Resources::Instance().root() / "Templates", ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".xml")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting gives the same order of registrations and log lines
    // on every run.
    std::sort(names.begin(), names.end());
    int registered = 0;
    // A broken file is logged and left out of the count, and the rest are still registered.
    for (const std::string& name : names)
        registered += RegisterTemplateFromAsset(name) ? 1 : 0;
    return registered;
}

} // namespace engine
