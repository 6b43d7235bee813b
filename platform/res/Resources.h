#pragma once
// Resources by path, the way the game asks for them: text assets ("Table/tb_Dice_Block"), sprites
// by name from the atlas ("Chip_100"), audio clips ("Sound/Bgm/Bgm_Lobby") and object templates
// ("MsgBoxPanel"). Paths are relative to one asset root and carry no extension; the file found is
// the first of the usual extensions for the kind. A path that would leave the root (absolute, or
// with a ".." part) is refused with a log line, so a name that comes from outside cannot reach
// other files.
//
// The root is, in this order: the one set with SetRoot; the folder named by the environment
// variable TOLVANE_ASSETS; an "assets" folder next to the executable or up to three folders above
// it; the build tree's asset folder compiled in. There is one Resources per process.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class GameObject;
class SceneDescription;

// One picture of an atlas: where it sits in the atlas image (pixels, top-left origin) and its
// nine-slice border (left, bottom, right, top; all zero for a plain picture).
struct SpriteFrame {
    std::string name;
    std::string image; // full path of the atlas image
    int x = 0, y = 0, width = 0, height = 0;
    int border[4] = {0, 0, 0, 0};
    // Every pixel opaque white: tinted, it is the tint's flat colour, drawn as a plain fill.
    bool solid = false;
    // Every pixel opaque (solid ones too): drawn whole, it hides what lies under it.
    bool opaque = false;
    // Every pixel inside the nine-slice border opaque (opaque ones too).
    bool opaqueCentre = false;
    bool HasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
};

class Resources {
public:
    static Resources& Instance();

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root();
    static std::filesystem::path FindDefaultRoot();

    // The file a resource path names, trying each extension in turn (an empty one included).
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  const std::vector<std::string>& extensions);

    // Text asset (".xml", ".txt", ".json" or as given); none when missing.
    std::optional<std::string> LoadText(std::string_view path);

    // Sprite from the atlases under "Atlas/" (each an index "NAME.json" beside its image); null when
    // no atlas has the name. Atlases are read on first use.
    const SpriteFrame* FindSprite(std::string_view name);
    std::vector<std::string> SpriteNames();

    // Audio clip (".wav" or ".ogg"); null when missing. Clips are kept once loaded.
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

    // Object templates: a builder makes the object tree under the given parent (null for a root).
    using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    // A template read from a description file keeps its description, so that a description
    // placing it builds it inside its own batch (RegisterTemplateFromAsset registers these).
    void RegisterTemplate(const std::string& name, std::shared_ptr<const SceneDescription> description,
                          TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const { return m_templates.count(name) != 0; }
    // The description of a template read from a file; null for a template made in code or none.
    std::shared_ptr<const SceneDescription> TemplateDescription(const std::string& name) const;
    // Builds a copy of the template; a name not registered yet is read from "Templates/<name>" on
    // first use. Null (and a log line) for an unknown name or a file that cannot be built.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

    // Forgets the root, the atlases, the clips and the templates read from the root's files (tests
    // that switch roots); templates made in code stay.
    void Reset();

private:
    Resources() = default;
    bool SafePath(std::string_view path) const;
    void LoadAtlases();

    std::optional<std::filesystem::path> m_root;
    bool m_atlasesLoaded = false;
    std::map<std::string, SpriteFrame, std::less<>> m_sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_clips;
    struct Template {
        TemplateBuilder builder;
        std::shared_ptr<const SceneDescription> description; // set when read from a file
    };
    std::map<std::string, Template> m_templates;
};

} // namespace engine
