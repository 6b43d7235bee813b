// The dealer at the program's own table through a round as a player watches it: the betting
// gesture when betting opens, the bell before it closes, the throw when the result phase begins;
// and a touch on the screen turning the dealer's head towards it for a while.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "table/Dealer.h"
#include "table/DealerControl.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

TEST(DealerPlay, TheDealerRingsThrowsAndLooksWhereThePlayerTouches) {
    TableSession s(11);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    DealerControl* control = DealerControl::Find();
    ASSERT_NE(control, nullptr);
    Dealer* dealer = control->m_Dealer();
    ASSERT_NE(dealer, nullptr);
    ASSERT_TRUE(dealer->gameObject().activeInHierarchy());
    engine::anim::Animator& animator = *dealer->m_aniDealer.Get();
    engine::GameObject* head = dealer->Body()->Find("Head");
    ASSERT_NE(head, nullptr);
    // Where the head rests when no gaze turns it: its place when the scene made it.
    const float neutral = head->transform.localPosition.x;

    // One whole round: betting, its close and the throw.
    std::set<std::string> states;
    bool bellShown = false;
    bool closed = false;
    s.RunUntil(
        [&] {
            states.insert(animator.CurrentState());
            bellShown = bellShown || dealer->m_Main.objBell->activeInHierarchy();
            closed = closed || s.lobby()->m_eStatus != PlayStatusType::S_Bet_User;
            return closed && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User;
        },
        40);
    EXPECT_TRUE(states.count("Bet") || states.count("Bet2"));
    EXPECT_TRUE(states.count("Bell"));
    EXPECT_TRUE(bellShown);
    EXPECT_TRUE(states.count("Dice"));

    // Seated for more than 3 s: a touch at the right of the dealer turns the head that way.
    ASSERT_TRUE(control->m_bWelcome);
    s.RunUntil([&] { return control->m_Dealer() == dealer; }, 1);
    const float rest = head->transform.localPosition.x;
    const glm::vec3 eyes = dealer->transLookDefault->WorldPosition();
    s.Tap({eyes.x + 500, eyes.y});
    s.Frames(60);
    EXPECT_GT(head->transform.localPosition.x, rest + 5) << "the head turned towards the touch";
    s.Frames(4 * 60); // the touch look lasts 3 s, then the gaze goes back to rest
    EXPECT_NEAR(head->transform.localPosition.x, neutral, 1.0f);
}

} // namespace
} // namespace e2e
