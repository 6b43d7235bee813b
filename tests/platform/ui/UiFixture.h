#pragma once
// A test world with the widget system and a scene event system, and helpers to make widgets.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TestWorld.h"

class UiFixture : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    engine::ui::UISystem& ui = engine::ui::UISystem::Of(tw.world);
    engine::GameObject* eventSystem = MakeEventSystem();

    engine::GameObject* MakeEventSystem() {
        auto* go = tw.world.CreateObject("EventSystem");
        go->AddComponent<engine::ui::EventSystem>();
        return go;
    }
    // An object with a pointer-target sprite of the given size at (x, y).
    engine::GameObject* MakeBox(const std::string& name, float x, float y, float w, float h,
                                engine::GameObject* parent = nullptr) {
        auto* go = tw.world.CreateObject(name, parent);
        go->transform.localPosition = {x, y, 0};
        auto* s = go->AddComponent<engine::ui::Sprite>();
        s->SetSpriteName("White");
        s->SetSize(w, h);
        s->raycastTarget = true;
        return go;
    }
};
