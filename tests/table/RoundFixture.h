#pragma once
// The round's tests: the program's table scene from its description (the emulator in it, not
// connected, so nothing but the test drives the round), a recording audio backend, a room whose
// largest chip is 100, and helpers that feed the round's messages as the link hands them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "table/Block.h"
#include "table/DealerControl.h"
#include "table/DicePanel.h"
#include "table/LobbyManager.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/table/TableFixture.h"

namespace round_testing {

inline pktBroadPlayDice Dice(std::vector<int> faces, std::vector<int> blocks, int nEventBlockNo = 0) {
    pktBroadPlayDice pkt;
    pkt.nDices = std::move(faces);
    pkt.blocks = std::move(blocks);
    pkt.nEventBlockNo = nEventBlockNo;
    pkt.nTotalBet = 1500;
    pkt.szDiceRand = "90,10,20,30";
    return pkt;
}

inline pktUserResult Result(int nPrizeChip, int nMyChip) {
    pktUserResult pkt;
    pkt.nPrizeChip = nPrizeChip;
    pkt.nMyChip = nMyChip;
    return pkt;
}

class RoundTest : public ::testing::Test {
protected:
    RoundTest() : m_audio(testing_support::RecordingAudioBackend::Install()) {}

    void SetUp() override {
        lobby = t.Load();
        ASSERT_NE(lobby, nullptr);
        dealer = lobby->m_DealerControl.Get();
        tray = lobby->m_DicePanel.Get();
        ASSERT_NE(dealer, nullptr);
        ASSERT_NE(tray, nullptr);
        ASSERT_FALSE(lobby->m_mapBlock.empty());
        // Effects with clips named after their id, whatever the build generated.
        SoundManager* sound = SoundManager::instance();
        sound->audioClips.clear();
        for (int n = 0; n < SoundManager::kEffectCount; ++n)
            sound->audioClips.push_back(
                engine::AudioClip::Make(SoundManager::EffectName(static_cast<eSound>(n)), 0.05));
        // The room a login would bring: the first tier, largest chip 100.
        pktRoomInfo info;
        info.szName = "Table_1";
        info.InitSet(0);
        pktRoom room;
        room.pInfo = info;
        t.data().m_pRoomList = {room};
        t.global().ROOM_ID = 0;
        t.data().IS_GUEST = false;
        t.data().pAsset.nChip = 10000;
    }

    // The effects played since the last call, by name.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& e : audio().events())
            if (e.kind == testing_support::RecordingAudioBackend::Kind::Play) out.push_back(e.clip);
        audio().ClearEvents();
        return out;
    }
    static bool Has(const std::vector<std::string>& played, const std::string& name) {
        return std::any_of(played.begin(), played.end(),
                           [&](const std::string& clip) { return clip.ends_with(name); });
    }

    // A round up to the release of its result: the bet start, the player's bet total, the dice
    // and the 3.2 s of the presentation (a little more, for the frame steps).
    void PlayToRelease(double fMyBet, const pktBroadPlayDice& dice) {
        lobby->OnChangeState_Bet(pktBroadPlayBet{});
        t.data().MY_BET_CHIP = fMyBet;
        lobby->OnChangeState_Dice(dice);
        t.tw.RunFor(3.25);
    }

    // Children of the history strip still in it.
    int HistoryRows() const {
        auto* grid = lobby->m_DiceLog.gridDiceLog.Get();
        if (!grid) return -1;
        int n = 0;
        for (engine::GameObject* row : grid->gameObject().children())
            if (!row->IsDestroying() && row->activeSelf()) ++n;
        return n;
    }

    // The prize chips on show, by name.
    std::vector<std::string> PrizeChips() const {
        std::vector<std::string> out;
        if (auto* grid = lobby->m_UserPrize.gridChip.Get())
            for (engine::GameObject* chip : grid->GetChildList())
                out.push_back(chip->name());
        return out;
    }

    Block* FirstBlock() const { return lobby->m_mapBlock.begin()->second; }

    testing_support::RecordingAudioBackend& audio() { return *m_audio.first; }

private:
    std::pair<testing_support::RecordingAudioBackend*,
              std::unique_ptr<testing_support::RecordingAudioBackend::Guard>>
        m_audio;

protected:
    table_testing::TableWorld t;
    LobbyManager* lobby = nullptr;
    DealerControl* dealer = nullptr;
    DicePanel* tray = nullptr;
};

} // namespace round_testing
