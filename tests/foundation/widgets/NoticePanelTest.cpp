#include <gtest/gtest.h>

#include "foundation/NoticePanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// A strip 800 wide: its right edge is at 400 in strip coordinates while the strip stands at 0.
struct Ticker {
    Ticker() {
        engine::World::Batch batch(tw.world);
        engine::GameObject* board = tw.world.CreateObject("Board");
        auto* panel = board->AddComponent<engine::ui::Panel>();
        panel->clipping = true;
        panel->clipSize = {800, 60};
        strip = tw.world.CreateObject("Scroll", board);
        notice = board->AddComponent<NoticePanel>();
        notice->panelBoard = panel;
        notice->transScroll = strip;
    }
    float X(std::size_t i) { return notice->boards().at(i).trans->transform.localPosition.x; }
    float Width(std::size_t i) { return notice->boards().at(i).fWidth; }

    testing_support::TestWorld tw;
    engine::GameObject* strip = nullptr;
    NoticePanel* notice = nullptr;
};

} // namespace

TEST(NoticePanel, NoticesQueueBehindEachOtherAndLeaveAtTheLeftEdge) {
    Ticker t;
    testing_support::LogCapture log;
    t.notice->AddNotice("Server notice");
    t.notice->AddBoard("[Sum 4] : 12,000");
    t.notice->AddBoard("[Big] : 500");
    EXPECT_EQ(log.Count("> Add Notice  : Server notice"), 1);
    EXPECT_EQ(log.Count("Add Notice"), 1);
    ASSERT_EQ(t.notice->boards().size(), 3u);
    auto* label = t.notice->boards()[0].trans->GetComponent<engine::ui::Label>();
    EXPECT_EQ(label->text(), "Server notice");
    EXPECT_FLOAT_EQ(t.Width(0), label->printedSize().x + 40);
    EXPECT_FLOAT_EQ(t.X(0), 400);
    EXPECT_FLOAT_EQ(t.X(1), 400 + t.Width(0));
    EXPECT_FLOAT_EQ(t.X(2), 400 + t.Width(0) + t.Width(1));

    t.tw.RunFor(1);
    EXPECT_NEAR(t.strip->transform.localPosition.x, -70, 0.01);
    // The first leaves once its right end passes the left edge: 800 + its width, at 70 a second.
    const double firstGone = (800 + t.Width(0)) / 70.0;
    t.tw.RunFor(firstGone - 1 - 0.05);
    EXPECT_EQ(t.notice->boards().size(), 3u);
    t.tw.RunFor(0.1);
    EXPECT_EQ(t.notice->boards().size(), 2u);

    ASSERT_TRUE(t.tw.RunUntil([&] { return t.notice->boards().empty(); }, 120));
    t.tw.Frames(1);
    const float stopped = t.strip->transform.localPosition.x;
    t.tw.RunFor(1);
    EXPECT_EQ(t.strip->transform.localPosition.x, stopped);

    // With the strip moved on, a new label starts at the panel's right edge again.
    t.notice->AddBoard("[Small] : 10");
    EXPECT_FLOAT_EQ(t.X(0), 400 - stopped);
}
