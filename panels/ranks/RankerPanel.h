#pragma once
// RankerPanel: the two live ranker lists side by side (template "Panels/RankerPanel", opened by
// the ranker corner of the table) and the two options that act on the player's ranker records,
// automatic reset and automatic stop, offered only to a player in overall loss (automatic stop
// only below 1,000 chips). Each opening asks for the lists ("RankList"); the answer fills the
// first Ranker_List from its first list and the second from its second. What the options do
// after each round is the table's ranker live job; the panel only keeps the flags and their
// stored preferences.
#include <array>
#include <optional>
#include <vector>

#include "panels/kit/WindowPanel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Toggle.h"
#include "wire/packets/RankerPackets.h"

class Ranker_List;

class RankerPanel : public WindowPanel {
public:
    static constexpr int kLists = 2;
    static constexpr std::int64_t kAutoStopBelowChips = 1000;

    std::array<engine::Handle<Ranker_List>, kLists> ranklist;
    std::vector<pktRankerList> m_RankLists;
    engine::Handle<engine::GameObject> objAutoReset;
    engine::Handle<engine::ui::Toggle> tgAutoReset;
    engine::Handle<engine::GameObject> objAutoStop;
    engine::Handle<engine::ui::Toggle> tgAutoStop;

    static engine::ComponentKind Kind();

    // Sends "RankList"; the answer fills the lists.
    void ShowRankList();
    // Fills the panel from a "RankList" answer (an answer without a record changes nothing).
    void OnRankList(const std::optional<pktRankerAck>& ack);
    void OnClickClose() { CloseSelf(); }
    void OnToggleAutoReset();
    void OnToggleAutoStop();

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override { ShowRankList(); }

private:
    void UpdateOptions();
};
