#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MsgBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "table/Dealer.h"
#include "table/DealerControl.h"
#include "table/EmoticonBoard.h"
#include "tests/table/ChatFixture.h"

namespace {

using chat_testing::BroadChat;
using chat_testing::ChatTable;

// Copies the lines, so a result stays as it was while more messages arrive. A null handle gives an
// empty list.
std::vector<std::string> Lines(const engine::Handle<engine::ui::TextList>& list) {
    return list ? std::vector<std::string>(list->lines().begin(), list->lines().end())
                : std::vector<std::string>{};
}

TEST(Chat, EveryKindGoesOutWithItsTableAndKindInETypeAndComesBackByIt) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    // Three rooms make tables 0, 1 and 2 known, so the 9 in eType 90 further down has no room to
    // belong to.
    t.SetRooms(3);
    t.env.global().ROOM_ID = 2;
    t.Clear();
    t.Type("hello");
    t.chat->OnClickEmoticon("Emoticon_503");
    t.chat->OnClickEmoticon("Emoticon_515");
    t.chat->OnClickShoutItem();
    t.chat->m_Shout.InputShout_U->SetValue("[ff0000]big[-] win");
    t.chat->OnSubmitShout();
    t.chat->OnClickEmotion("Emotion_2");

    struct Out {
        int eType;
        std::string szMsg;
    };
    // At table 2 the kinds 0 to 4 go out as 20 to 24. Emoticon_503 becomes kind 1 with number 3,
    // Emoticon_515 kind 2 with number 5, and the shout loses its colour tags.
    const std::vector<Out> expected{{20, "hello"}, {21, "3"}, {22, "5"}, {23, "big win"}, {24, "2"}};
    const auto chats = t.Sent("Chat");
    ASSERT_EQ(chats.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(chats[i].data.value("eType", -1), expected[i].eType) << i;
        EXPECT_EQ(chats[i].data.value("szMsg", std::string()), expected[i].szMsg) << i;
        EXPECT_EQ(chats[i].data.value("szName", std::string()), "User_1") << i;
    }
    // The premium emoticon, the shout and the emotion each used their item first.
    std::vector<int> items;
    for (const auto& use : t.Sent("ItemUse"))
        items.push_back(use.data.value("nItemNo", 0));
    EXPECT_EQ(items, (std::vector<int>{51, 52, 53}));
    EXPECT_EQ(t.chat->inputChat_N->value(), "");
    EXPECT_FALSE(t.chat->m_Shout.objBoard->activeSelf());

    t.env.tw.Frames(3); // the board takes up the emoticons the emulator sent back

    // What the server sends back, by eType: the table is eType / 10, the kind eType mod 10.
    DealerControl& dealer = *t.lobby->m_DealerControl.Get();
    // From here the player is at table 0, so the messages of tables 1 and 2 come from elsewhere.
    t.env.global().ROOM_ID = 0;
    const std::size_t chatLines = Lines(t.chat->tlChat).size();
    t.Receive(BroadChat(14, "Ann", "3"));    // an emotion of table 1 plays at table 0
    t.Receive(BroadChat(23, "Bob", "Hi"));   // a shout of table 2 too
    t.Receive(BroadChat(15, "Cy", "x"));     // kind 5: ignored
    t.Receive(BroadChat(7, "Cy", "x"));      // kind 7: ignored
    t.Receive(BroadChat(90, "Dee", "lost")); // table 9: not in the list
    t.Receive(BroadChat(1, "Eve", "4"));     // a free emoticon of this table
    t.Receive(BroadChat(11, "Fay", "4"));    // one of another table: not shown
    EXPECT_EQ(dealer.Last("Emotion").szArg, "3");
    EXPECT_EQ(dealer.Last("Shout").szArg, "Hi");
    // Emotions, shouts, emoticons and the ignored kinds add no line to the chat.
    EXPECT_EQ(Lines(t.chat->tlChat).size(), chatLines);
    EXPECT_TRUE(t.env.log.Contains("names no table"));
    EmoticonBoard* board = EmoticonBoard::Find();
    ASSERT_NE(board, nullptr);
    // Eve's eType 1 is table 0, kind 1, and is queued; Fay's 11 is table 1 and is not. No frame
    // has run since, so the board has not yet taken the entry.
    ASSERT_EQ(board->m_Queueemoticon.size(), 1u);
    EXPECT_EQ(board->m_Queueemoticon.front().szName, "Eve");
    EXPECT_EQ(board->m_Queueemoticon.front().nIconNo, 4);
}

TEST(Chat, ReceivedTextShowsLiterallyAndMarksOtherTables) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    t.SetRooms(2);
    t.Receive(BroadChat(0, "[ff0000]Bob", "[b]hi[-] [00ff00]"));
    t.Receive(BroadChat(19, "Ann", "over here"));
    const auto lines = Lines(t.chat->tlChat);
    ASSERT_GE(lines.size(), 2u);
    // Escaped, the line shows exactly what was typed.
    EXPECT_EQ(engine::ui::StripMarkup(lines[lines.size() - 2]), "> [ff0000]Bob : [b]hi[-] [00ff00]");
    // eType 19 is table 1 with kind 9, which is shown as a text line, unlike kinds 5 and 7. A line
    // from another table gets the grey colour and its table number at the end.
    EXPECT_EQ(lines.back(), "[BBBBBB]> Ann : over here [1][-]");
    EXPECT_EQ(Lines(t.chat->tlAll).back(), lines.back());
}

// One word of a megabyte in a chat message is cut to the label limit before it is laid out, so the
// frame goes on; the lines after it keep their own colour.
TEST(Chat, AMegabyteWordIsCutToTheLimitAndTheChatGoesOn) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    t.SetRooms(2);
    t.Receive(BroadChat(19, "Eve", std::string(1 << 20, 'w')));
    t.Receive(BroadChat(0, "Ann", "still here"));
    const auto lines = Lines(t.chat->tlChat);
    ASSERT_GE(lines.size(), 2u);
    const std::string cut = engine::ui::StripMarkup(lines[lines.size() - 2]);
    EXPECT_LE(cut.size(), engine::ui::kMaxTextChars + engine::ui::kEllipsis.size());
    EXPECT_TRUE(cut.ends_with(engine::ui::kEllipsis)) << cut.substr(cut.size() - 20);
    EXPECT_EQ(engine::ui::StripMarkup(lines.back()), "> Ann : still here");
    t.env.tw.Frames(2);
    const engine::ui::Label* label = t.chat->tlChat->label.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text().find("still here"), std::string::npos);
}

TEST(Chat, InputThatIsOnlyMarkupComesDuringATableChangeOrFromAGuestIsNotSent) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    t.Clear();
    // The third text still leaves a single space once its tags are gone, and that counts as empty
    // too.
    for (const std::string text : {"[ff0000]", "[b][/b][-]", "[ff0000] [-]"}) {
        t.Type(text);
        EXPECT_EQ(t.chat->inputChat_N->value(), text) << "the input keeps what it had";
        t.chat->inputChat_N->SetValue("");
    }
    EXPECT_TRUE(t.Sent("Chat").empty());

    t.Type("[ffe000]gold[-] [i]rush[/i]");
    ASSERT_EQ(t.Sent("Chat").size(), 1u);
    EXPECT_EQ(t.Sent("Chat")[0].data.value("szMsg", std::string()), "gold rush");

    // In the middle of a table change nothing goes out, the text waits in the input and no
    // item is spent.
    t.env.global().ROOM_ID = -1;
    t.Type("wait");
    EXPECT_EQ(t.chat->inputChat_N->value(), "wait");
    t.chat->OnClickEmoticon("Emoticon_515");
    t.chat->OnClickEmotion("Emotion_1");
    EXPECT_TRUE(t.Sent("ItemUse").empty());
    t.env.global().ROOM_ID = 0;
    // Takes out the text that waited, so the guest's attempt below starts from an empty input.
    t.chat->inputChat_N->SetValue("");
    EXPECT_EQ(t.Sent("Chat").size(), 1u);

    t.env.data().IS_GUEST = true;
    t.Type("let me in");
    EXPECT_EQ(t.Sent("Chat").size(), 1u);
    EXPECT_EQ(MsgBox::Layer()->m_Bar.labelText->text(), ChatWindow::kGuestRefusal);
    t.env.tw.RunFor(3.1);
    EXPECT_FALSE(MsgBox::Layer()->IsActiveMsg());
}

TEST(Chat, ARefusedItemSendsNothing) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    t.itemUseGranted = false;
    t.Clear();
    t.chat->OnClickEmoticon("Emoticon_512");
    t.chat->OnClickEmotion("Emotion_1");
    t.chat->OnClickShoutItem();
    t.chat->m_Shout.InputShout_U->SetValue("hey");
    t.chat->OnSubmitShout();
    // All three senders did ask for their item, so it is the refusal that holds the chat messages
    // back.
    EXPECT_EQ(t.Sent("ItemUse").size(), 3u);
    EXPECT_TRUE(t.Sent("Chat").empty());
    // The board stays open with its text for another try.
    EXPECT_TRUE(t.chat->m_Shout.objBoard->activeSelf());
    EXPECT_EQ(t.chat->m_Shout.InputShout_U->value(), "hey");
}

TEST(Chat, EachShoutAndEmotionKeepsTheShouterLabelForItsOwnTenSeconds) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    t.SetRooms(2);
    DealerControl& dealer = *t.lobby->m_DealerControl.Get();
    engine::GameObject* shouter = t.env.Object("UI Root/Table/Upper/Shouter");
    ASSERT_NE(shouter, nullptr);
    // The dealer gets a "Shout" both when the sign goes up and when it comes down. Ann's and Bob's
    // shouts raise it twice, so what is left after subtracting 2 is the number of lowerings; this
    // holds until the next shout is received.
    auto lowered = [&] { return dealer.Count("Shout") - 2; };

    t.Receive(BroadChat(3, "[ff0000]Ann", "first"));
    EXPECT_TRUE(shouter->activeSelf());
    EXPECT_EQ(t.lobby->labelShouterName->text(), "[[]ff0000]Ann");
    t.env.tw.RunFor(6);
    t.Receive(BroadChat(13, "Bob", "second"));
    t.env.tw.RunFor(5); // the first shout's end has passed
    EXPECT_TRUE(shouter->activeSelf());
    EXPECT_EQ(lowered(), 0) << "the second shout's sign stays up";
    t.Receive(BroadChat(4, "Cy", "2")); // an emotion keeps the label, not the sign
    // The shouts came at 0 and 6 s and the emotion at 11 s. At 16.1 s Bob's sign has come down,
    // but the emotion keeps the label up until 21 s.
    t.env.tw.RunFor(5.1);
    EXPECT_TRUE(shouter->activeSelf());
    EXPECT_EQ(lowered(), 1);
    EXPECT_EQ(dealer.Last("Shout").szArg, "");
    t.env.tw.RunFor(5);
    EXPECT_FALSE(shouter->activeSelf());
    EXPECT_EQ(lowered(), 1);

    // A table change in between: the end of the earlier visit does nothing.
    t.Receive(BroadChat(3, "Dee", "bye"));
    // The new sequence number makes the end planned for Dee's shout void, so the label is still up
    // after its ten seconds.
    t.lobby->m_nRoomSeq++;
    t.env.tw.RunFor(10.1);
    EXPECT_TRUE(shouter->activeSelf());
}

TEST(Chat, AShoutOfTheTableLeftIsTakenDownWhenTheNextTableIsEntered) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    t.SetRooms(2);
    engine::GameObject* shouter = t.env.Object("UI Root/Table/Upper/Shouter");
    ASSERT_NE(shouter, nullptr);
    Dealer* dealer = t.lobby->m_DealerControl->m_Dealer();
    ASSERT_NE(dealer, nullptr);
    t.Receive(BroadChat(3, "Ann", "see you"));
    t.env.tw.RunFor(0.6);
    ASSERT_TRUE(shouter->activeSelf());
    ASSERT_TRUE(dealer->m_Main.objDoubleChance->activeSelf());

    // The table change as its curtain makes it: out (the shout's end is void now), then in.
    t.lobby->RoomInOut(true, true);
    t.lobby->RoomInOut(false, false);
    t.env.tw.RunFor(0.6);
    EXPECT_FALSE(shouter->activeSelf());
    Dealer* working = t.lobby->m_DealerControl->m_Dealer();
    ASSERT_NE(working, nullptr);
    EXPECT_FALSE(working->m_Main.objDoubleChance->activeInHierarchy());
    t.env.tw.RunFor(10);
    EXPECT_FALSE(shouter->activeSelf());
}

TEST(EmoticonBoard, FreeOnesShowTogetherPremiumOnesOneAtATime) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    EmoticonBoard* board = EmoticonBoard::Find();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->objPremiums.size(), 6u);
    auto shownFree = [&] {
        int n = 0;
        for (engine::GameObject* o : board->pool()->GetItemEnumerator())
            n += o->activeSelf() ? 1 : 0;
        return n;
    };
    // Gives the number of the first premium object shown, counted from 1 as the icons are, or 0
    // when there is none.
    auto shownPremium = [&]() -> int {
        for (std::size_t i = 0; i < board->objPremiums.size(); ++i)
            if (board->objPremiums[i]->activeSelf()) return static_cast<int>(i) + 1;
        return 0;
    };

    for (int i = 0; i < 3; ++i)
        board->AddEmoticon({"Ann", i, 1});
    // The order matters: 7 lies beyond the six objects and stands between 2 and 5, so it shows
    // whether a dropped entry holds up the queue.
    for (int n : {2, 7, 5, 1})
        board->AddEmoticon({"[b]Bob", n, 2});
    t.env.tw.Frames(1);
    EXPECT_EQ(shownFree(), 1) << "one free emoticon starts per frame";
    t.env.tw.Frames(2);
    EXPECT_EQ(shownFree(), 3);
    EXPECT_EQ(shownPremium(), 2);
    EXPECT_EQ(board->objPremiums[1]->Find("NameLabel")->GetComponent<engine::ui::Label>()->text(),
              "[[]b]Bob");
    // Premium 2 has had its three seconds by now, while the free ones, which last 3.5 s, are still
    // up.
    t.env.tw.RunFor(3.0);
    // Premium 7 has no object: logged and dropped, and 5 follows.
    EXPECT_TRUE(t.env.log.Contains("# Premium Icon No is out of range : 7"));
    EXPECT_EQ(shownPremium(), 5);
    EXPECT_EQ(shownFree(), 3);
    t.env.tw.RunFor(0.6);
    EXPECT_EQ(shownFree(), 0) << "free emoticons go back after 3.5 s";
    // Premium 5 took over at about 3 s, so at about 6.1 s its turn is over and 1 is showing.
    t.env.tw.RunFor(2.5);
    EXPECT_EQ(shownPremium(), 1);
    t.env.tw.RunFor(3.1);
    EXPECT_EQ(shownPremium(), 0);
    // The pool still has its fixed size: the emoticons shown came from it and went back to it.
    EXPECT_EQ(board->pool()->GetItemEnumerator().size(), static_cast<std::size_t>(EmoticonBoard::kPoolSize));
}

} // namespace
