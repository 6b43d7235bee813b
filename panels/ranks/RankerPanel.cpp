/*
 * Opening the panel sends a request, and its answer drives the rest: OnRankList hands each
 * received list to the Ranker_List at the same index, then UpdateOptions decides which options are
 * offered. The option flags live in DataManager, not here, so the toggles only mirror them. A
 * toggle the player changes goes the other way, into the flag and then into the stored preference.
 */
#include "panels/ranks/RankerPanel.h"

#include <string>

#include "foundation/DataManager.h"
#include "foundation/PlayerPrefsManager.h"
#include "link/WebSocketManager.h"
#include "panels/ranks/Ranker_List.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "table/LobbyManager.h"

engine::ComponentKind RankerPanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<RankerPanel>("RankerPanel");
    WindowPanel::Bind<RankerPanel>(kind)
        .Link("objAutoReset", &RankerPanel::objAutoReset)
        .Link("tgAutoReset", &RankerPanel::tgAutoReset)
        .Link("objAutoStop", &RankerPanel::objAutoStop)
        .Link("tgAutoStop", &RankerPanel::tgAutoStop);
    return kind;
}

PanelSlot* RankerPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_RankerPanel;
}

void RankerPanel::OnAwake() {
    // The lists are the window's "List_1" and "List_2", in kind order.
    if (engine::GameObject* window = objWindow.Get()) {
        for (int i = 0; i < kLists; ++i) {
            engine::GameObject* list = window->Find("List_" + std::to_string(i + 1));
            if (list)
                ranklist[static_cast<std::size_t>(i)] =
                    engine::Handle<Ranker_List>(list->GetComponent<Ranker_List>());
            // One check covers both a missing object and an object without the component, since
            // either leaves the handle empty. The panel still works with the other list, because
            // OnRankList skips empty handles.
            if (!ranklist[static_cast<std::size_t>(i)])
                engine::LogWarning("# RankerPanel : the window has no Ranker_List \"List_" +
                                   std::to_string(i + 1) + "\"");
        }
        OnClick(window->Find("Close"), &RankerPanel::OnClickClose);
    }
    // The callbacks hold a handle instead of the bare pointer and look it up when they run, so
    // they do nothing once the panel is gone.
    const auto self = engine::Handle<RankerPanel>(this);
    if (auto* toggle = tgAutoReset.Get())
        toggle->onChange.Add([self](engine::ui::Toggle&, bool byUser) {
            if (RankerPanel* me = self.Get(); me && byUser) me->OnToggleAutoReset();
        });
    if (auto* toggle = tgAutoStop.Get())
        toggle->onChange.Add([self](engine::ui::Toggle&, bool byUser) {
            if (RankerPanel* me = self.Get(); me && byUser) me->OnToggleAutoStop();
        });
    // Both options stay hidden until an answer arrives and UpdateOptions shows those that apply.
    if (engine::GameObject* row = objAutoReset.Get()) row->SetActive(false);
    if (engine::GameObject* row = objAutoStop.Get()) row->SetActive(false);
}

void RankerPanel::ShowRankList() {
    WebSocketManager* link = WebSocketManager::Find();
    if (!link) return;
    // Every answer is the server's latest state of both lists: whichever opening asked for it,
    // it is shown, but a window closed meanwhile is not opened by it.
    link->Request_RankerList(
        [self = engine::Handle<RankerPanel>(this)](const std::optional<pktRankerAck>& ack) {
            if (RankerPanel* me = self.Get()) me->OnRankList(ack);
        });
}

void RankerPanel::OnRankList(const std::optional<pktRankerAck>& ack) {
    if (!ack) return;
    m_RankLists = ack->ranklists;
    if (m_RankLists.size() != static_cast<std::size_t>(kLists))
        engine::LogWarning("# RankerPanel : the answer has " + std::to_string(m_RankLists.size()) +
                           " lists, not 2");
    // Runs over the panel's lists, not the answer's: with one list received, the second
    // Ranker_List is cleared, and a third received list is ignored. The place kind counts from 1,
    // so index 0 is passed as kind 1.
    for (std::size_t i = 0; i < ranklist.size(); ++i) {
        Ranker_List* list = ranklist[i].Get();
        if (!list) continue;
        if (i < m_RankLists.size())
            list->UpdateInfo(m_RankLists[i], static_cast<int>(i) + 1);
        else
            list->Clear();
    }
    UpdateOptions();
}

void RankerPanel::UpdateOptions() {
    DataManager& data = *DataManager::instance();
    const bool showReset = data.bRevival_Profit;
    // Automatic stop needs both conditions: at 999 chips it is offered, at 1000 it is not.
    const bool showStop = data.bRevival_Profit && data.pAsset.nChip < kAutoStopBelowChips;
    // An option that is not offered is also switched off, so a hidden toggle cannot leave its flag
    // on. Only the flag changes here; the stored preference is written by the toggle handlers
    // alone. This comes before the toggles are set below, so they show the corrected flags.
    if (!showReset) data.m_bRankerAutoReset = false;
    if (!showStop) data.m_bRankerAutoStop = false;
    if (engine::GameObject* row = objAutoReset.Get()) row->SetActive(showReset);
    if (engine::GameObject* row = objAutoStop.Get()) row->SetActive(showStop);
    if (auto* toggle = tgAutoReset.Get()) toggle->Set(data.m_bRankerAutoReset, false);
    if (auto* toggle = tgAutoStop.Get()) toggle->Set(data.m_bRankerAutoStop, false);
}

void RankerPanel::OnToggleAutoReset() {
    DataManager& data = *DataManager::instance();
    const auto* toggle = tgAutoReset.Get();
    if (!toggle) return;
    data.m_bRankerAutoReset = toggle->value();
    PlayerPrefsManager::RANKER_AUTO_RESET(data.m_bRankerAutoReset);
    // The mark at the table's ranker corner follows the toggle at once, without waiting for
    // another answer. It needs the loss condition as well as the flag, the same rule UpdateOptions
    // applies to the option's row.
    if (LobbyManager* lobby = LobbyManager::Find())
        if (engine::GameObject* mark = lobby->m_Ranker.objAutoResetMark.Get())
            mark->SetActive(data.bRevival_Profit && data.m_bRankerAutoReset);
}

void RankerPanel::OnToggleAutoStop() {
    DataManager& data = *DataManager::instance();
    const auto* toggle = tgAutoStop.Get();
    if (!toggle) return;
    // The flag takes the toggle's new value first and the preference is written from the flag, so
    // the two agree.
    data.m_bRankerAutoStop = toggle->value();
    PlayerPrefsManager::RANKER_AUTO_STOP(data.m_bRankerAutoStop);
}
