/*
 * Turns resource names into text, sprites, audio clips and object trees, all held by one instance
 * per process. Text, clips and template files go through FindFile, which checks the path and tries
 * extensions under a root worked out on first use; sprites come from a table that the first sprite
 * lookup fills. Instantiate runs a registered builder and, for a name it does not know, first has
 * RegisterTemplateFromAsset read and register the file. What was loaded depends on the root, so
 * SetRoot drops it through Reset.
 */
#include "platform/res/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/res/SceneDescription.h"

#ifndef TOLVANE_BUILD_ASSET_DIR
#define TOLVANE_BUILD_ASSET_DIR ""
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {

// Empty when the link cannot be read, which makes FindDefaultRoot skip its folder search.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

} // namespace

Resources& Resources::Instance() {
    static Resources instance;
    return instance;
}

fs::path Resources::FindDefaultRoot() {
    if (const char* env = std::getenv("TOLVANE_ASSETS"); env && *env) return fs::path(env);
    fs::path dir = ExecutableDir();
    // Looks in the executable's own folder and three above it: for "/a/b/c/d" that is d, c, b and
    // a. "assets" counts only when it holds a "Table" folder, so an unrelated folder of that name
    // is passed over.
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        std::error_code ec;
        if (fs::is_directory(dir / "assets" / "Table", ec)) return dir / "assets";
        dir = dir.parent_path();
    }
    return fs::path(TOLVANE_BUILD_ASSET_DIR);
}

void Resources::SetRoot(fs::path root) {
    // Reset comes first because it also clears m_root.
    Reset();
    m_root = std::move(root);
}

const fs::path& Resources::root() {
    if (!m_root) m_root = FindDefaultRoot();
    return *m_root;
}

// Pointers handed out by FindSprite point into m_sprites and end here; clips still held elsewhere
// live on through their shared_ptr.
void Resources::Reset() {
    m_root.reset();
    m_atlasesLoaded = false;
    m_sprites.clear();
    m_clips.clear();
    std::erase_if(m_templates, [](const auto& entry) { return entry.second.description != nullptr; });
}

bool Resources::SafePath(std::string_view path) const {
    fs::path p{std::string(path)};
    if (path.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            const std::vector<std::string>& extensions) {
    if (!SafePath(path)) {
        LogWarning(std::string("# Resource path refused : ") + std::string(path));
        return std::nullopt;
    }
    for (const std::string& ext : extensions) {
        fs::path file = root() / (std::string(path) + ext);
        std::error_code ec;
        // Asks for a regular file, so with an empty extension a folder of the same name does not
        // match.
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {".xml", ".txt", ".json", ""});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Resources::LoadAtlases() {
    // Set before the work, so a missing folder or an unreadable index is logged once and not tried
    // again at each lookup.
    m_atlasesLoaded = true;
    std::error_code ec;
    fs::path dir = root() / "Atlas";
    if (!fs::is_directory(dir, ec)) {
        LogError("### No sprite atlas under " + dir.string());
        return;
    }
    std::vector<fs::path> indexes;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") indexes.push_back(entry.path());
    // Directory order is unspecified, and emplace below keeps the first frame of a name. Sorting
    // makes the alphabetically first index win a duplicate on every run.
    std::sort(indexes.begin(), indexes.end());
    for (const fs::path& index : indexes) {
        try {
            std::ifstream in(index);
            auto json = nlohmann::json::parse(in);
            std::string image = (dir / json.at("image").get<std::string>()).string();
            for (const auto& [name, e] : json.at("sprites").items()) {
                SpriteFrame f;
                f.name = name;
                f.image = image;
                f.x = e.at("x").get<int>();
                f.y = e.at("y").get<int>();
                f.width = e.at("w").get<int>();
                f.height = e.at("h").get<int>();
                if (e.contains("border"))
                    for (int i = 0; i < 4; ++i)
                        f.border[i] = e["border"].at(static_cast<size_t>(i)).get<int>();
                f.solid = e.value("solid", false);
                // Each flag implies the next, so an index that gives just "solid" sets all three.
                f.opaque = f.solid || e.value("opaque", false);
                f.opaqueCentre = f.opaque || e.value("opaqueCentre", false);
                m_sprites.emplace(name, std::move(f));
            }
        } catch (const std::exception& e) {
            // Ends this index alone: sprites read from it before the error stay, and the next
            // index is still read.
            LogError("### Atlas unreadable : " + index.string() + " : " + e.what());
        }
    }
}

const SpriteFrame* Resources::FindSprite(std::string_view name) {
    if (!m_atlasesLoaded) LoadAtlases();
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::SpriteNames() {
    if (!m_atlasesLoaded) LoadAtlases();
    std::vector<std::string> names;
    for (const auto& [name, f] : m_sprites)
        names.push_back(name);
    return names;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    auto file = FindFile(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    auto clip = AudioClip::FromFile(std::string(path), *file);
    // Failures are not kept, so a missing clip is searched for again on the next call.
    if (clip) m_clips.emplace(std::string(path), clip);
    return clip;
}

void Resources::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    m_templates[name] = {std::move(builder), nullptr};
}

void Resources::RegisterTemplate(const std::string& name, std::shared_ptr<const SceneDescription> description,
                                 TemplateBuilder builder) {
    m_templates[name] = {std::move(builder), std::move(description)};
}

std::shared_ptr<const SceneDescription> Resources::TemplateDescription(const std::string& name) const {
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : it->second.description;
}

GameObject* Resources::Instantiate(const std::string& name, GameObject* parent) {
    auto it = m_templates.find(name);
    if (it == m_templates.end()) {
        if (!FindFile("Templates/" + name, {".xml"})) {
            LogError("### Template not found : " + name);
            return nullptr;
        }
        // A broken file is logged by the registration itself.
        if (!RegisterTemplateFromAsset(name)) return nullptr;
        // Registration inserted the entry, so the earlier end iterator has to be replaced by a new
        // lookup.
        it = m_templates.find(name);
    }
    // A copy, so a builder that registers templates while it runs cannot pull it away.
    TemplateBuilder builder = it->second.builder;
    return builder(parent);
}

} // namespace engine
