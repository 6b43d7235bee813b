#pragma once
// The dice tray of the program's scene on its own: the "DiceTray" template under a root with the
// tray's component, in a test world on the virtual clock with a chosen seed. Traces the dice send
// are counted from the link's log line for a request that has nowhere to go.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "table/DiceControl.h"
#include "table/DicePanel.h"
#include "table/TableKinds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace dice_testing {

class TrayWorld {
public:
    explicit TrayWorld(std::uint64_t seed) {
        tw.world.random().Seed(seed);
        RegisterTableKinds();
        engine::GameObject* root = tw.world.CreateObject("DiceRoot");
        {
            engine::World::Batch batch(tw.world);
            engine::GameObject* tray = engine::Resources::Instance().Instantiate("DiceTray", root);
            EXPECT_NE(tray, nullptr);
            if (tray) tray->SetActive(false);
            panel = root->AddComponent<DicePanel>();
        }
        for (int i = 0; i < 3; ++i) {
            dice[std::size_t(i)] = panel->m_Dices[std::size_t(i)].Get();
            EXPECT_NE(dice[std::size_t(i)], nullptr) << "die " << i;
        }
    }

    int Traces() const { return log.Count("Request not sent [TraceClient]"); }

    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    DicePanel* panel = nullptr;
    std::array<DiceControl*, 3> dice{};
};

} // namespace dice_testing
