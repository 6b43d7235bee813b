/*
 * Runs the table's dealers against scripted random draws and a virtual clock, then reads back
 * animator parameters, active objects, labels and angles. Most tests build a DealerWorld, which
 * loads the scene at a chosen UTC time and swaps the control's two random functions for queues. A
 * test fills those queues in the order the control will draw, calls the control or a dealer, and
 * steps frames or seconds until the result is due. Draws have to be queued before the call that
 * takes them, and a leftover draw would go to the next call. The shift table and the weighted pick
 * are checked on their own, without a scene.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/LookAt.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "table/Dealer.h"
#include "table/DealerControl.h"
#include "table/GunEffectTracker.h"
#include "table/LottoBall.h"
#include "tests/table/TableFixture.h"

using table_testing::TableWorld;
using table_testing::UtcDate;

namespace {

// The table scene at a UTC time, with the dealers' draws taken from a queue (the low end of the
// range once it runs dry).
struct DealerWorld {
    // The hour goes into the world before Load, so the scene already starts on the shift under
    // test. If no control is found the constructor leaves it null, which is why tests assert on it
    // before calling worker().
    explicit DealerWorld(int hour = 12, int minute = 0) : t(UtcDate(hour, minute)) {
        t.Load();
        t.tw.Frames(1); // the shown dealer's next-frame rest
        control = DealerControl::Find();
        if (!control) return;
        // The upper bound is ignored, so a scripted number reaches the caller unchanged and the
        // test must keep it in range. The function captures this, so a DealerWorld has to stay
        // where it was built.
        control->fnRandomInt = [this](int lo, int) {
            if (ints.empty()) return lo;
            const int v = ints.front();
            ints.pop_front();
            return v;
        };
        control->fnRandomFloat = [this](float lo, float) {
            if (floats.empty()) return lo;
            const float v = floats.front();
            floats.pop_front();
            return v;
        };
    }
    // Asks the control anew on each call. A pointer kept from before a shift change is not updated
    // by it.
    Dealer* worker() const { return control->m_Dealer(); }
    engine::anim::Animator& animator(Dealer* d) const { return *d->m_aniDealer.Get(); }
    // Moves the UTC clock to hour:minute now.
    void SetUtc(int hour, int minute) {
        auto& clock = t.tw.world.clock();
        const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(clock.realtimeSinceStartup()));
        // The clock's own running time is taken off first, because it counts on top of the virtual
        // date. After 1 s of running, asking for 1:15:00 sets 1:14:59, and the clock then reads
        // 1:15:00.
        clock.SetVirtualDate(UtcDate(hour, minute) - elapsed);
    }

    TableWorld t;
    DealerControl* control = nullptr;
    std::deque<int> ints;
    std::deque<float> floats;
};

} // namespace

TEST(DealerShift, NinetyMinuteShiftsOffsetByTheTable) {
    // The rows sit on both sides of two changes, 1:15 and 2:45, which are 90 minutes apart.
    // Neighbouring tables have opposite dealers at the same minute. Negative tables must follow
    // the same odd and even pattern: -1 and -3 behave like 1, and -2 like 0, although the
    // remainder of a negative odd number is negative in C++.
    struct Case {
        int hour, minute, room, dealer;
    } cases[] = {
        {1, 14, 0, 1},  {1, 15, 0, 0},  {2, 44, 0, 0},  {2, 45, 0, 1}, //
        {1, 14, 1, 0},  {1, 15, 1, 1},  {2, 44, 1, 1},  {2, 45, 1, 0}, //
        {1, 14, -1, 0}, {1, 15, -1, 1}, {2, 44, -1, 1}, {2, 45, -1, 0}, {0, 0, -3, 0}, {3, 0, -2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealerControl::GetWorkingDealerIndex(c.hour, c.minute, c.room), c.dealer)
            << c.hour << ":" << c.minute << " table " << c.room;
}

TEST(DealerTrigger, TheDrawPicksTheFirstElementWhoseCumulativeWeightExceedsIt) {
    DealerTrigger trigger;
    trigger.pElements.resize(3);
    for (auto& e : trigger.pElements)
        e.m_nRate = 30;
    // Turns the single rates into running sums, here 30, 60 and 90, which Pick compares with the
    // draw. A draw of 29 is below 30 and takes element 0, while 30 is not and goes on to element
    // 1. From 90 upwards no sum is greater, so the result is -1.
    trigger.InitRates();
    EXPECT_EQ(trigger.pElements[2].m_nRateOrder, 90);
    const std::pair<int, int> draws[] = {{0, 0},  {29, 0}, {30, 1},  {59, 1},
                                         {60, 2}, {89, 2}, {90, -1}, {99, -1}};
    for (auto [r, index] : draws)
        EXPECT_EQ(trigger.Pick(r), index) << r;
}

TEST(DealerStage, StartsWithTheDealerOnShiftAndItsViewSized) {
    DealerWorld w(1, 14);
    ASSERT_NE(w.control, nullptr);
    // The expected dealer is worked out from the current ROOM_ID, so the test holds for whichever
    // table the process is set to.
    const int expected = DealerControl::GetWorkingDealerIndex(1, 14, Global::instance()->ROOM_ID);
    EXPECT_EQ(w.control->m_nWorker, expected);
    ASSERT_EQ(w.control->m_Dealers.size(), 2u);
    EXPECT_TRUE(w.control->DealerAt(expected)->gameObject().activeSelf());
    EXPECT_FALSE(w.control->DealerAt(1 - expected)->gameObject().activeSelf());
    EXPECT_FALSE(w.control->m_mapTrigger.empty());
    w.t.tw.RunFor(0.35);
    EXPECT_FLOAT_EQ(w.control->m_fFieldOfView, DealerControl::kFovNormal);
    EXPECT_FLOAT_EQ(w.control->camera3D->transform.localScale.x, 1.0f);
}

TEST(DealerPlayAni, BellMirrorsAtOddPositionsAndSubAnimationsFollowTheirRules) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    Dealer* d = w.worker();
    engine::anim::Animator& a = w.animator(d);
    engine::GameObject* bellParent = d->m_Main.objBell->parent();

    // The integer draw chooses the bell and the float draw becomes the bell layer's weight. The
    // second bell has index 1, which is odd, so its parent is flipped to -1 in y; the third has
    // index 2 and must undo the flip.
    w.ints = {40}; // the second of three bells
    w.floats = {0.75f};
    w.control->Bell();
    EXPECT_FLOAT_EQ(bellParent->transform.localScale.y, -1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(Dealer::kBellLayer), 0.75f);
    EXPECT_FLOAT_EQ(a.GetFloat("Bell(N)"), 2);
    w.ints = {70}; // the third
    w.control->Bell();
    EXPECT_FLOAT_EQ(bellParent->transform.localScale.y, 1);

    // "Bet" element 0 carries the sub-animation "Sub(N)" 1 at 50 percent: set 0.5 s later.
    w.ints = {10, 20};
    w.control->PlayAni("Bet");
    EXPECT_EQ(d->m_szPlaySubAniName, "Sub(N)");
    w.t.tw.RunFor(0.4);
    EXPECT_EQ(a.GetInteger("Sub(N)"), 0);
    w.t.tw.RunFor(0.2);
    EXPECT_EQ(a.GetInteger("Sub(N)"), 1);

    // A draw no element takes clears the sub-animation at once.
    w.ints = {95};
    w.control->PlayAni("Result_L");
    EXPECT_EQ(a.GetInteger("Sub(N)"), 0);
    EXPECT_EQ(d->m_szPlaySubAniName, "");

    // In a double-chance round no sub-animation is set.
    w.control->Dice(true);
    // These are the draws that set the sub-animation earlier, so the round type alone accounts for
    // the different result. The wait of 0.6 s goes past the usual 0.5 s delay.
    w.ints = {10, 20};
    w.control->PlayAni("Bet");
    w.t.tw.RunFor(0.6);
    EXPECT_EQ(a.GetInteger("Sub(N)"), 0);

    // An unknown trigger does nothing.
    const std::string before = a.CurrentState();
    w.control->PlayAni("NoSuchKey");
    w.t.tw.Frames(1);
    EXPECT_EQ(a.CurrentState(), before);
}

TEST(DealerShiftChange, RunsThroughTheClipEventsAndEndsOnTheOtherDealer) {
    DealerWorld w(1, 14);
    ASSERT_NE(w.control, nullptr);
    const int room = Global::instance()->ROOM_ID;
    const int first = w.control->m_nWorker;
    w.t.tw.RunFor(1);
    w.SetUtc(1, 15);
    ASSERT_NE(DealerControl::GetWorkingDealerIndex(1, 15, room), first);

    // The order matters: the glance draw comes before the element draw.
    w.ints = {99, 0}; // no glance; the first "Bet" element
    w.control->Bet();
    ASSERT_TRUE(w.control->m_bChangeDealing);
    Dealer* out = w.control->DealerAt(first);
    Dealer* in = w.control->DealerAt(1 - first);
    EXPECT_TRUE(in->gameObject().activeSelf());
    EXPECT_TRUE(out->gameObject().activeSelf());

    // While the change runs: no bell, no body turn, a shout is kept but the sign stays down.
    w.t.tw.Frames(2);
    w.control->Bell();
    w.control->SetRotateBody(10);
    w.control->Shout("hello");
    EXPECT_EQ(out->m_szTempShoutMsg, "hello");
    EXPECT_EQ(w.animator(out).GetInteger("L_Arm(L)"), 0);
    EXPECT_NE(w.animator(out).CurrentState(), "Bell");
    EXPECT_FLOAT_EQ(out->BodyTarget(), Dealer::kBodyRest);

    // Clip states come and go during the change, so they are gathered at each check of the
    // condition instead of being read at the end. A dealer is sampled only while active, as either
    // may be hidden at some point.
    std::set<std::string> inStates, outStates;
    const bool ended = w.t.tw.RunUntil(
        [&] {
            if (in->gameObject().activeSelf()) inStates.insert(w.animator(in).CurrentState());
            if (out->gameObject().activeSelf()) outStates.insert(w.animator(out).CurrentState());
            return !w.control->m_bChangeDealing;
        },
        DealerControl::kChangeWatchdogSeconds - 2);
    ASSERT_TRUE(ended) << "the change ends from its clips, before the watchdog";
    EXPECT_TRUE(inStates.count("In") && inStates.count("Change"));
    EXPECT_TRUE(outStates.count("Out"));
    EXPECT_EQ(w.control->m_nWorker, 1 - first);
    EXPECT_FALSE(out->gameObject().activeSelf());
    EXPECT_TRUE(in->gameObject().activeSelf());
    EXPECT_FALSE(w.animator(in).GetBool("In_Start"));

    // The next bet start on the same shift changes nothing.
    w.control->Bet();
    EXPECT_FALSE(w.control->m_bChangeDealing);
}

TEST(DealerShiftChange, SetSealerOrTheWatchdogEndsAChangeThatHangs) {
    for (bool bySealer : {true, false}) {
        // A fresh world for each way of ending, so the second pass does not start from the first
        // one's finished change.
        DealerWorld w(1, 14);
        ASSERT_NE(w.control, nullptr);
        const int first = w.control->m_nWorker;
        w.SetUtc(1, 15);
        // Only the glance is scripted; the element draw finds the queue dry and gets the low end.
        w.ints = {99};
        w.control->Bet();
        ASSERT_TRUE(w.control->m_bChangeDealing);
        // Clips that never send their change events.
        for (auto& d : w.control->m_Dealers)
            d->m_aniDealer->SetEventHandler("OnEventChange", nullptr);
        if (bySealer) {
            // No frame is run afterwards, so SetSealer has to finish the change within the call.
            w.control->SetSealer();
        } else {
            // Checked from both sides of the limit: still changing 1 s before it, finished 0.1 s
            // after it.
            w.t.tw.RunFor(DealerControl::kChangeWatchdogSeconds - 1);
            EXPECT_TRUE(w.control->m_bChangeDealing);
            w.t.tw.RunFor(1.1);
        }
        EXPECT_FALSE(w.control->m_bChangeDealing) << bySealer;
        EXPECT_EQ(w.control->m_nWorker, 1 - first) << bySealer;
        EXPECT_FALSE(w.control->DealerAt(first)->gameObject().activeSelf()) << bySealer;
    }
}

TEST(DealerEmotion, OnlyANumberWithAnObjectPlaysAndEachEndsByItsOwnToken) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    Dealer* d = w.worker();
    // The whole text must be a number that has an object. "2x" and " 2" contain a valid number but
    // are refused for the extra character, and "0", "-1" and "7" have no object behind them.
    for (const char* text : {"abc", "0", "7", "", "2x", "-1", " 2"}) {
        w.control->Emotion(text);
        EXPECT_EQ(d->ShownEmotion(), 0) << text;
    }
    for (auto& e : d->m_Main.objEmotions)
        EXPECT_FALSE(e->activeSelf());

    engine::GameObject* effect = w.t.lobby->objEmotion2Effect.Get();
    ASSERT_NE(effect, nullptr);
    // Emotion numbers count from 1, so "2" shows the object at index 1. This one also switches on
    // an effect in the lobby, which must go off together with it.
    w.control->Emotion("2");
    EXPECT_TRUE(d->m_Main.objEmotions[1]->activeSelf());
    EXPECT_FLOAT_EQ(w.animator(d).GetLayerWeight(w.animator(d).GetLayerIndex("Emotion")), 1);
    EXPECT_TRUE(effect->activeSelf());
    w.t.tw.RunFor(3);
    w.control->Emotion("2");
    w.t.tw.RunFor(2.5); // 5.5 s after the first: the first's end does not cut the second
    EXPECT_TRUE(d->m_Main.objEmotions[1]->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    // Now 8.1 s after the first call and 5.1 s after the second, so the second one's own end has
    // come.
    w.t.tw.RunFor(2.6);
    EXPECT_FALSE(d->m_Main.objEmotions[1]->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FLOAT_EQ(w.animator(d).GetLayerWeight(3), 0);

    // A later emotion takes an earlier one's place.
    w.control->Emotion("1");
    w.control->Emotion("3");
    EXPECT_FALSE(d->m_Main.objEmotions[0]->activeSelf());
    EXPECT_TRUE(d->m_Main.objEmotions[2]->activeSelf());
}

TEST(DealerBody, TheBalanceTurnsTheBodyWithinThirtyDegrees) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    Dealer* d = w.worker();
    // A balance of 4 turns the body 12 degrees from 180, while 25 stops at the limit of 30, giving
    // 150. The cases share one dealer, so each turn starts where the last one ended; from 150 to
    // 210 is the longest, and it too must be done within the second.
    const std::pair<int, float> cases[] = {{25, 150}, {-25, 210}, {4, 168}, {0, 180}};
    for (auto [balance, angle] : cases) {
        w.control->SetRotateBody(balance);
        EXPECT_FLOAT_EQ(d->BodyTarget(), angle) << balance;
        w.t.tw.RunFor(1);
        EXPECT_NEAR(d->BodyAngle(), angle, 0.01) << balance;
    }
}

TEST(DealerShout, TheSignShowsTheTextEscapedAndCutAndGoesDownOnAnEmptyOne) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    Dealer* d = w.worker();
    // The tag is 8 characters long, so the cut at 40 keeps it and 32 of the 60 x's. The cut is
    // made before the escaping, so characters added by the escape do not use up the limit, and the
    // tag is displayed as text rather than colouring the sign.
    const std::string text = "[ff0000]" + std::string(60, 'x');
    w.control->Shout(text);
    w.t.tw.RunFor(0.6);
    ASSERT_TRUE(d->m_Main.objDoubleChance->activeSelf());
    const std::string shown = d->m_tmpShout->text();
    EXPECT_EQ(shown, engine::ui::EscapeMarkup(text.substr(0, 40)));
    EXPECT_EQ(engine::ui::StripMarkup(shown), text.substr(0, 40)) << "shown as typed";

    w.control->Shout("next");
    w.t.tw.RunFor(1.1);
    EXPECT_EQ(d->m_tmpShout->text(), "next") << "a held sign shows a later shout";
    d->DoubleChance("");
    w.t.tw.RunFor(0.5);
    EXPECT_FALSE(d->m_Main.objDoubleChance->activeSelf());
}

TEST(GunEffectTracker, LogsTheFirstMissingReferenceAndKeepsTheEffectOverTheBone) {
    testing_support::LogCapture log;
    {
        testing_support::TestWorld tw;
        auto* go = tw.world.CreateObject("Tracker");
        // The object is switched off while the component is added, so renderCamera is in place
        // before the tracker starts. The display plane is then the first reference found missing,
        // and the bone, missing too, is not reported.
        go->SetActive(false);
        auto* tracker = go->AddComponent<GunEffectTracker>();
        tracker->renderCamera = engine::Handle<engine::GameObject>(go);
        go->SetActive(true);
        EXPECT_TRUE(log.Contains("[GunEffectTracker] Display Plane 미설정"));
        EXPECT_FALSE(log.Contains("Target Bone"));
        EXPECT_FALSE(tracker->m_bInitialised);
    }
    // The plane point of the viewport's middle is the plane's middle; its corners swap sides.
    EXPECT_EQ(GunEffectTracker::PlanePoint({0.5f, 0.5f, 1}, {10, 0, 10}), glm::vec3(0, 0, 0));
    // Both axes are mirrored about the middle: x is (0.5 - 0) * 10 = 5 and z is (0.5 - 1) * 20 =
    // -10.
    EXPECT_EQ(GunEffectTracker::PlanePoint({0, 1, 1}, {10, 0, 20}), glm::vec3(5, 0, -10));

    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    Dealer* d = w.worker();
    auto* tracker = d->gameObject().GetComponent<GunEffectTracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->m_bInitialised);
    ASSERT_TRUE(tracker->m_effectInstance);
    // The turn moves the bone, so the tracker has to follow it and cannot pass by its starting
    // place. Only x and y are compared; depth is left out.
    w.control->SetRotateBody(10);
    w.t.tw.RunFor(1);
    const glm::vec3 bone = tracker->targetBone->WorldPosition();
    const glm::vec3 at = tracker->trackerObject->WorldPosition();
    EXPECT_NEAR(at.x, bone.x, 0.05);
    EXPECT_NEAR(at.y, bone.y, 0.05);
}

TEST(DealerEvents, FacialBellAndBallEventsAndTheDayTimeScenery) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    Dealer* d = w.worker();
    engine::anim::Animator& a = w.animator(d);
    // A facial value of 100 or more is a draw below its last two digits.
    w.ints = {4};
    d->OnEventFacial(107);
    EXPECT_FLOAT_EQ(a.GetFloat("Facial(N)"), 4);
    d->OnEventFacial(100);
    EXPECT_FLOAT_EQ(a.GetFloat("Facial(N)"), 0);
    d->OnEventFacial(2.5f);
    EXPECT_FLOAT_EQ(a.GetFloat("Facial(N)"), 2.5f);

    // The bell stick shows exactly while the bell is hidden; the ball in the hand only for 0.
    d->OnEventBell(1);
    EXPECT_TRUE(d->m_Main.objBell->activeSelf());
    EXPECT_FALSE(d->m_Main.objBellStick->activeSelf());
    d->OnEventBell(0);
    EXPECT_FALSE(d->m_Main.objBell->activeSelf());
    EXPECT_TRUE(d->m_Main.objBellStick->activeSelf());
    d->OnEventBall(0);
    EXPECT_TRUE(d->m_LottoBall->gameObject().activeSelf());
    d->OnEventBall(1);
    EXPECT_FALSE(d->m_LottoBall->gameObject().activeSelf());

    ASSERT_EQ(w.control->objDayTimes.size(), 4u);
    // 7 has no scenery object, so all four must be off, including the one that 0 had just switched
    // on.
    for (int n : {2, 0, 7}) {
        w.control->SetDayTime(n);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.control->objDayTimes[i]->activeSelf(), i == n) << n << " " << i;
    }
}

TEST(DealerShows, TheIntroMovesTheDealerToItsPlaceAndThePickTakesTheBall) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    auto* place = w.t.tw.world.CreateObject("Place");
    place->transform.localPosition = {120, 700, 0};
    w.control->ShowIntro("L_Intro", place);
    Dealer* d = w.worker();
    EXPECT_TRUE(d->gameObject().activeSelf());
    // The position is read only after two frames, not directly after the call.
    w.t.tw.Frames(2);
    EXPECT_NEAR(d->Body()->WorldPosition().x, 120, 0.01);
    EXPECT_NEAR(d->Body()->WorldPosition().y, 700, 0.01);
    EXPECT_EQ(w.animator(d).CurrentState(), "L_Intro");

    // The number 17 appears only in the object's name, so the pick must read it from there.
    auto* ballObject = w.t.tw.world.CreateObject("Ball_17");
    auto* ball = ballObject->AddComponent<LottoBall>();
    ball->SetColor(3);
    w.control->LottoLookAt(ballObject);
    EXPECT_EQ(d->m_LookAt->target.Get(), ballObject);
    w.control->LottoPick(*ball);
    EXPECT_EQ(d->m_LottoBall->BALL_NUMBER, 17);
    w.t.tw.Frames(1);
    EXPECT_EQ(w.animator(d).CurrentState(), "L_Pick");
    // Slightly over the 1 s delay, so the return of the gaze has run.
    w.t.tw.RunFor(1.05);
    EXPECT_EQ(d->m_LookAt->target.Get(), w.control->transLookTarget.Get()) << "the gaze comes back 1 s later";
    EXPECT_EQ(w.control->transLookTarget->transform.localPosition, glm::vec3(0.0f));

    w.control->LookAtOff();
    w.t.tw.RunFor(1.05);
    EXPECT_FLOAT_EQ(d->m_LookAt->weight(), 0);
}

// Each shot restarts the flash's sparks: the last shot's go and a new burst comes, however soon
// the next shot follows.
TEST(GunEffectTracker, EachShotRestartsTheFlashSparks) {
    DealerWorld w;
    ASSERT_NE(w.control, nullptr);
    auto* tracker = w.worker()->gameObject().GetComponent<GunEffectTracker>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(tracker->m_effectInstance);
    auto* sparks = tracker->m_effectInstance->GetComponent<engine::fx::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    tracker->PlayMuzzleFlash();
    w.t.tw.Frames(1);
    // The burst is counted one frame after the shot, and the second shot is counted at the same
    // age. Sparks left over from the first shot would push the second count above this one.
    const size_t burst = sparks->particles().size();
    ASSERT_GT(burst, 0u);
    w.t.tw.Frames(3);
    tracker->PlayMuzzleFlash();
    w.t.tw.Frames(1);
    EXPECT_EQ(sparks->particles().size(), burst);
    w.t.tw.RunFor(1.0);
    EXPECT_TRUE(sparks->particles().empty());
}
