/*
 * Connects the emulator on the parent object to the widgets of its operator panel, once, when the
 * panel awakes. Readouts flow from the emulator into labels through their onText callbacks, and
 * the two switches flow back through onChange. The callbacks keep handles instead of pointers, so
 * one that fires after its target is gone does nothing. Widgets the panel lacks are skipped.
 */
#include "table/EmulPanel.h"

#include "emulator/ServerManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace {

// Shows a readout of the emulator in the label at `path`, when the panel has it.
void BindReadout(engine::GameObject& panel, const char* path, ServerManager::cLabel& readout) {
    engine::GameObject* object = panel.Find(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    if (!label) return;
    // Shows what the readout already holds, since the callback below only brings later texts; an
    // empty readout leaves the label's own text in place.
    if (!readout.text().empty()) label->SetText(readout.text());
    // Assigned, not added: a readout feeds one label, and binding it again replaces the earlier
    // one.
    readout.onText = [target = engine::Handle<engine::ui::Label>(label)](const std::string& text) {
        if (auto* l = target.Get()) l->SetText(text);
    };
}

} // namespace

void EmulPanel::Awake() {
    // The emulator is looked for on the direct parent only; without it neither the readouts nor
    // the switches are connected.
    engine::GameObject* owner = gameObject().parent();
    ServerManager* server = owner ? owner->GetComponent<ServerManager>() : nullptr;
    if (!server) {
        engine::LogWarning("# EmulPanel : no emulator above the panel");
        return;
    }
    BindReadouts(*server);
    if (engine::GameObject* object = gameObject().Find("Connect"))
        if (auto* toggle = object->GetComponent<engine::ui::Toggle>())
            toggle->onChange.Add(
                [target = engine::Handle<ServerManager>(server)](engine::ui::Toggle& t, bool) {
                    // Passes the switch's value as it stands, so on reaches OnClickConnect as
                    // true.
                    if (ServerManager* s = target.Get()) s->OnClickConnect(t.value());
                });
    engine::GameObject* body = gameObject().Find("Body");
    if (engine::GameObject* object = gameObject().Find("Fold"))
        if (auto* toggle = object->GetComponent<engine::ui::Toggle>()) {
            // Applied once before listening, so the body matches the fold switch from the start
            // and not only after its first change.
            if (body) body->SetActive(toggle->value());
            toggle->onChange.Add(
                [target = engine::Handle<engine::GameObject>(body)](engine::ui::Toggle& t, bool) {
                    if (engine::GameObject* b = target.Get()) b->SetActive(t.value());
                });
        }
}

void EmulPanel::BindReadouts(ServerManager& server) {
    // Paths below are relative to "Body", so a panel without one keeps its switches but shows no
    // readouts.
    engine::GameObject* body = gameObject().Find("Body");
    if (!body) return;
    BindReadout(*body, "Status", server.labelStatus);
    BindReadout(*body, "TotalBet", server.labelTotalBet);
    BindReadout(*body, "LostChip", server.labelLostChip);
    BindReadout(*body, "Lotto/Round", server.m_LottoUI.labelRound);
    BindReadout(*body, "Lotto/WinNumbers", server.m_LottoUI.labelWinNumbers);
    BindReadout(*body, "Lotto/TotalPrize", server.m_LottoUI.labelTotalPrize);
    BindReadout(*body, "Lotto/Wins", server.m_LottoUI.labelWins);
    BindReadout(*body, "Lotto/Count", server.m_LottoUI.labelCount);
    BindReadout(*body, "Ranker/Round", server.m_RankerUI.labelRound);
    BindReadout(*body, "Ranker/TotalPrize", server.m_RankerUI.labelTotalPrize);
    BindReadout(*body, "Ranker/Profit", server.m_RankerUI.labelProfit);
    BindReadout(*body, "Ranker/Fund", server.m_RankerUI.labelFund);
    BindReadout(*body, "Ranker/Limit", server.m_RankerUI.labelLimit);
}
