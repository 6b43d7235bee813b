#pragma once
// The scene description tests' world and asset root of their own files, and a game component of
// the kind upper layers register.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/ui/Label.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/TestWorld.h"

namespace scene_files {

using namespace engine;
using namespace engine::ui;

// A game component of the kind upper layers register: it finds its widgets by path when created.
struct Caption : Component {
    std::string title;
    int size = 0;
    Handle<Label> target;
    std::string seenText = "(none)";
    int awakes = 0;
    static inline int allAwakes = 0;

    void Awake() override {
        ++awakes;
        ++allAwakes;
        GameObject* text = gameObject().Find("Body/Text");
        if (Label* label = text ? text->GetComponent<Label>() : nullptr) {
            seenText = label->text();
            label->SetText(title);
        }
    }
};

inline void RegisterCaption() {
    ComponentRegistry::Register(ComponentKind::Of<Caption>("Caption")
                                    .Field("title", &Caption::title)
                                    .Field("size", &Caption::size)
                                    .Link("target", &Caption::target));
}

// A world and an asset root of the test's own files.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override { Resources::Instance().SetRoot(dir.path()); }
    void TearDown() override { Resources::Instance().Reset(); }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }

    testing_support::TempDir dir;
    testing_support::TestWorld tw;
};

} // namespace scene_files
