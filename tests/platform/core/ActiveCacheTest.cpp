// activeInHierarchy is kept rather than computed, and the frame skips the steps a component's
// class leaves to the defaults: these check that both follow every change, including changes made
// from inside a step while the frame walks the components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> g_trace;

class Stepper : public engine::Component {
public:
    explicit Stepper(std::string tag, std::function<void()> onUpdate = {})
        : m_tag(std::move(tag)), m_onUpdate(std::move(onUpdate)) {}
    void OnEnable() override { g_trace.push_back(m_tag + ".OnEnable"); }
    void Update() override {
        g_trace.push_back(m_tag + ".Update");
        if (m_onUpdate) m_onUpdate();
    }
    void LateUpdate() override { g_trace.push_back(m_tag + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(m_tag + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(m_tag + ".OnDestroy"); }

private:
    std::string m_tag;
    std::function<void()> m_onUpdate;
};

// Overrides LateUpdate only; its Update and FixedUpdate are the defaults.
class LateOnly : public engine::Component {
public:
    void LateUpdate() override { g_trace.push_back("late.LateUpdate"); }
};

// Inherits LateOnly's defaults and adds an Update of its own.
class LateAndUpdate : public LateOnly {
public:
    void Update() override { g_trace.push_back("both.Update"); }
};

// Records its start and its updates.
class Starter : public engine::Component {
public:
    explicit Starter(std::string tag) : m_tag(std::move(tag)) {}
    void Start() override { g_trace.push_back(m_tag + ".Start"); }
    void Update() override { g_trace.push_back(m_tag + ".Update"); }

private:
    std::string m_tag;
};

class ActiveCache : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    // One frame's trace.
    std::vector<std::string> Frame() {
        g_trace.clear();
        tw.Frames(1);
        return g_trace;
    }
    testing_support::TestWorld tw;
};

using Trace = std::vector<std::string>;

TEST_F(ActiveCache, FollowsAnAncestorAndKeepsAnObjectInactiveOnItsOwn) {
    auto* top = tw.world.CreateObject("Top");
    auto* mid = tw.world.CreateObject("Mid", top);
    auto* leaf = tw.world.CreateObject("Leaf", mid);
    auto* off = tw.world.CreateObject("Off", mid);
    off->SetActive(false);
    leaf->AddComponent<Stepper>("leaf");
    off->AddComponent<Stepper>("off");
    tw.Frames(1);

    top->SetActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_EQ(Frame(), Trace{});

    top->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());
    EXPECT_EQ(Frame(), (Trace{"leaf.Update", "leaf.LateUpdate"}));

    // A child made under an inactive parent starts inactive: no creation steps until it shows.
    mid->SetActive(false);
    auto* late = tw.world.CreateObject("Late", mid);
    late->AddComponent<Stepper>("late");
    EXPECT_FALSE(late->activeInHierarchy());
    g_trace.clear();
    mid->SetActive(true);
    EXPECT_EQ(g_trace, (Trace{"leaf.OnEnable", "late.OnEnable"}));
}

TEST_F(ActiveCache, ReparentingCarriesTheSubtreeInAndOutOfAnInactiveParent) {
    auto* hidden = tw.world.CreateObject("Hidden");
    hidden->SetActive(false);
    auto* moved = tw.world.CreateObject("Moved");
    auto* child = tw.world.CreateObject("Child", moved);
    child->AddComponent<Stepper>("child");
    tw.Frames(1);

    g_trace.clear();
    moved->SetParent(hidden);
    EXPECT_EQ(g_trace, Trace{"child.OnDisable"});
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Frame(), Trace{});

    // Moving between two inactive places changes nothing.
    auto* alsoHidden = tw.world.CreateObject("AlsoHidden");
    alsoHidden->SetActive(false);
    moved->SetParent(alsoHidden);
    EXPECT_FALSE(child->activeInHierarchy());

    g_trace.clear();
    moved->SetParent(nullptr);
    EXPECT_EQ(g_trace, Trace{"child.OnEnable"});
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Frame(), (Trace{"child.Update", "child.LateUpdate"}));
}

TEST_F(ActiveCache, ChangesMadeInsideAStepHoldForTheRestOfTheWalk) {
    // In walk order "e", "a", "b": on its third frame "a" switches "b" off and "e" on.
    engine::GameObject* laterParent = nullptr;
    int frames = 0;
    auto* earlier = tw.world.CreateObject("EarlierParent");
    earlier->SetActive(false);
    tw.world.CreateObject("E", earlier)->AddComponent<Stepper>("e");
    tw.world.CreateObject("A")->AddComponent<Stepper>("a", [&] {
        if (++frames != 3) return;
        laterParent->SetActive(false);
        earlier->SetActive(true);
    });
    laterParent = tw.world.CreateObject("LaterParent");
    tw.world.CreateObject("B", laterParent)->AddComponent<Stepper>("b");
    earlier->SetActive(true);
    tw.Frames(1);
    earlier->SetActive(false);
    g_trace.clear();
    tw.Frames(1);

    // "b" went inactive before its turn; "e" came back after its Update's turn, in time for LateUpdate.
    EXPECT_EQ(Frame(), (Trace{"a.Update", "b.OnDisable", "e.OnEnable", "e.LateUpdate", "a.LateUpdate"}));
    EXPECT_EQ(Frame(), (Trace{"e.Update", "a.Update", "e.LateUpdate", "a.LateUpdate"}));
}

TEST_F(ActiveCache, DestroyInsideAWalk) {
    // A destroyed object's components finish the frame; a destroyed component stops at once; one
    // destroyed immediately is gone before its turn.
    engine::GameObject* deferred = nullptr;
    engine::GameObject* immediate = nullptr;
    engine::Component* component = nullptr;
    bool armed = false;
    tw.world.CreateObject("A")->AddComponent<Stepper>("a", [&] {
        if (!armed) return;
        armed = false;
        tw.world.Destroy(deferred);
        tw.world.Destroy(component);
        tw.world.DestroyImmediate(immediate);
    });
    deferred = tw.world.CreateObject("Deferred");
    tw.world.CreateObject("D", deferred)->AddComponent<Stepper>("d");
    component = tw.world.CreateObject("C")->AddComponent<Stepper>("c");
    immediate = tw.world.CreateObject("Immediate");
    immediate->AddComponent<Stepper>("i");
    tw.Frames(1);

    armed = true;
    EXPECT_EQ(Frame(), (Trace{"a.Update", "i.OnDisable", "i.OnDestroy", "d.Update", "a.LateUpdate",
                              "d.LateUpdate", "d.OnDisable", "d.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(Frame(), (Trace{"a.Update", "a.LateUpdate"}));
}

TEST_F(ActiveCache, OnlyTheStepsAClassLeavesToTheDefaultsAreSkipped) {
    auto* go = tw.world.CreateObject("Go");
    go->AddComponent<LateOnly>();
    go->AddComponent<LateAndUpdate>();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(), (Trace{"both.Update", "late.LateUpdate", "late.LateUpdate"})) << "frame " << i;

    // Switched off and on again, a component keeps the steps it has.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Frame(), (Trace{"both.Update", "late.LateUpdate", "late.LateUpdate"}));
}

// Starts are kept for the components not yet started: one switched on later, in either way,
// still gets its start, once, and one added inside a frame steps from the next frame.
TEST_F(ActiveCache, ALaterEnabledOrAddedComponentGetsItsStartOnce) {
    auto* go = tw.world.CreateObject("Go");
    auto* disabled = go->AddComponent<Starter>("d");
    disabled->SetEnabled(false);
    auto* hidden = tw.world.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Starter>("h");
    EXPECT_EQ(Frame(), Trace{});
    EXPECT_EQ(Frame(), Trace{});

    disabled->SetEnabled(true);
    EXPECT_EQ(Frame(), (Trace{"d.Start", "d.Update"}));
    hidden->SetActive(true);
    EXPECT_EQ(Frame(), (Trace{"h.Start", "d.Update", "h.Update"}));

    // Off before its first frame and on again: started once, when it first runs.
    auto* flicker = go->AddComponent<Starter>("f");
    flicker->SetEnabled(false);
    EXPECT_EQ(Frame(), (Trace{"d.Update", "h.Update"}));
    flicker->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Frame(), (Trace{"f.Start", "d.Update", "h.Update", "f.Update"}));

    auto* adder = tw.world.CreateObject("Adder");
    bool added = false;
    adder->AddComponent<Stepper>("a", [&] {
        if (added) return;
        added = true;
        adder->AddComponent<Starter>("n");
    });
    EXPECT_EQ(Frame(), (Trace{"d.Update", "h.Update", "f.Update", "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(Frame(),
              (Trace{"n.Start", "d.Update", "h.Update", "f.Update", "a.Update", "n.Update", "a.LateUpdate"}));
}

} // namespace
