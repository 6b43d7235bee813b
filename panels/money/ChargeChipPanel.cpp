/*
 * Turns an Orvi amount into a chip purchase. Opening, refreshing and regaining focus ask the
 * server for balance and rate; the answer is stored in DataManager and redrawn by UpdateStatus.
 * Each change of the input recomputes the preview from the input text and RateInUse, and
 * OnClickCharge plans the charge from the same two values plus the balance. An accepted quote goes
 * to the QR panel, whose callback ends in OnChargeChipFinish.
 */
#include "panels/money/ChargeChipPanel.h"

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/money/ChipQuote.h"
#include "link/WebSocketManager.h"
#include "panels/kit/PadKey.h"
#include "panels/money/QrEncodePanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "table/EffectManager.h"
#include "table/LobbyManager.h"

namespace {

// The Orvi balance as the exact decimal of the stored real (0 when there is none to read).
money::Decimal Balance() {
    return money::Decimal::FromReal(DataManager::instance()->OrviAmount).value_or(money::Decimal());
}

// Does nothing when no message box layer exists.
void DialogOk(const std::string& text) {
    if (MsgBox* box = MsgBox::Layer()) box->Admin_DialogOk(text, nullptr);
}

} // namespace

engine::ComponentKind ChargeChipPanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<ChargeChipPanel>("ChargeChipPanel")
                                     .Link("objNumberPad", &ChargeChipPanel::objNumberPad)
                                     .Link("inputValue", &ChargeChipPanel::inputValue)
                                     .Link("labelOutput", &ChargeChipPanel::labelOutput)
                                     .Link("labelTotalOrvi", &ChargeChipPanel::labelTotalOrvi)
                                     .Link("labelRate", &ChargeChipPanel::labelRate)
                                     .Link("objRefreshBtn", &ChargeChipPanel::objRefreshBtn);
    return WindowPanel::Bind<ChargeChipPanel>(kind);
}

PanelSlot* ChargeChipPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_ChargeChipPanel;
}

void ChargeChipPanel::OnAwake() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    OnClick(objRefreshBtn.Get(), &ChargeChipPanel::OnClickRefresh);
    OnClick(window->Find("Max"), &ChargeChipPanel::OnClickMaxInput);
    OnClick(window->Find("Charge"), &ChargeChipPanel::OnClickCharge);
    OnClick(window->Find("Close"), &ChargeChipPanel::OnClickClose);
    // The handlers below hold a Handle and test it on each call instead of capturing this, so an
    // event that comes after the panel is gone is ignored.
    const engine::Handle<ChargeChipPanel> self(this);
    if (engine::ui::InputField* input = inputValue.Get()) {
        input->onChange.Add([self](const std::string&) {
            if (ChargeChipPanel* me = self.Get()) me->OnChangeInput();
        });
        input->onSubmit.Add([self](const std::string&) {
            if (ChargeChipPanel* me = self.Get()) me->OnClickCharge();
        });
    }
    if (engine::GameObject* pad = objNumberPad.Get()) {
        OnClick(pad->Find("BackSpace"), &ChargeChipPanel::OnClickBackSpace);
        for (int digit = 0; digit <= 9; ++digit) {
            const std::string name = fmt::format("Num_{0}", digit);
            // The name is captured by value because the loop's string no longer exists when the
            // key is pressed.
            AddClick(pad->Find(name), [self, name] {
                if (ChargeChipPanel* me = self.Get()) me->OnClickNumber(name);
            });
        }
    }
    // The dash stands until UpdateStatus first writes a balance.
    if (engine::ui::Label* label = labelTotalOrvi.Get()) label->SetText("-");
}

void ChargeChipPanel::OnOpen() {
    if (engine::GameObject* pad = objNumberPad.Get()) pad->SetActive(Global::instance()->IS_MOBILE_WEBGL);
    RequestBalance();
    SetInput("0");
    if (engine::ui::Label* label = labelOutput.Get()) label->SetText("0");
    // The first digit typed on the pad replaces the 0.
    m_szInput.clear();
    // The counter is only read by the log lines; pad keys edit the end of m_szInput whatever its
    // value.
    m_nCursor = 0;
}

// The balance may have changed while the player was elsewhere, for instance paying in the
// companion app, so an open panel asks again when focus returns.
void ChargeChipPanel::OnApplicationFocus(bool focused) {
    if (!IsOpen()) return;
    engine::Log(fmt::format("> Exchange:Application Focus : {0}", focused));
    if (focused) RequestBalance();
}

// --- balance ---

void ChargeChipPanel::RequestBalance() {
    // The answer is used only while its ticket is still current, so a late reply can't overwrite
    // newer figures.
    const RequestContext::Ticket ticket = m_Request.Ask();
    WebSocketManager::instance()->Request_OrviBalance(
        [self = engine::Handle<ChargeChipPanel>(this), ticket](const std::optional<pktOrviBalanceAck>& ack) {
            ChargeChipPanel* me = self.Get();
            if (me && me->m_Request.IsCurrent(ticket)) me->OnBalance(ack);
        });
}

// A missing answer, a rate that isn't positive or an unreadable amount leaves the stored rate,
// balance and labels as they were.
void ChargeChipPanel::OnBalance(const std::optional<pktOrviBalanceAck>& ack) {
    const std::optional<money::Decimal> orvi = ack ? money::Decimal::FromReal(ack->fOrvi) : std::nullopt;
    // Written as !(rate > 0) rather than rate <= 0 so that NaN is refused too, since comparisons
    // with NaN are false.
    if (!ack || !(ack->fExRate > 0) || !orvi) {
        StatusBar("Get Fail Orvi");
        return;
    }
    m_nP2TRate = money::WholeRate(ack->fExRate);
    // From here on RateInUse returns the server's rate, even when it is 0, instead of the default
    // 100. A later failed answer doesn't bring the default back.
    m_bRateKnown = true;
    // A rate below one chip per Orvi buys nothing: the balance is shown, every charge is refused.
    if (m_nP2TRate < 1) StatusBar("Get Fail Orvi");
    DataManager& data = *DataManager::instance();
    // UpdateStatus reads the balance back from DataManager, so the new figures must be stored
    // before it runs.
    data.OrviAmount = ack->fOrvi;
    data.pAsset.nChip = ack->nMyChip;
    UpdateStatus();
}

// The balance is cut to the shown decimals, not rounded, so the label can't show more than the
// player has.
void ChargeChipPanel::UpdateStatus() {
    if (engine::ui::Label* label = labelTotalOrvi.Get())
        label->SetText(Balance().Truncated(money::kShownDecimals).ToString());
    if (engine::ui::Label* label = labelRate.Get())
        label->SetText(fmt::format("1 Orvi = {0} Chip", NumberText::N0(RateInUse())));
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->UpdateAsset();
}

// --- input ---

std::string ChargeChipPanel::Input() const {
    const engine::ui::InputField* input = inputValue.Get();
    return input ? input->value() : std::string();
}

// Calls OnChangeInput itself, so the preview is right whether or not the field raises onChange for
// a value set by code.
void ChargeChipPanel::SetInput(const std::string& text) {
    if (engine::ui::InputField* input = inputValue.Get()) input->SetValue(text);
    m_szInput = text;
    OnChangeInput();
}

void ChargeChipPanel::OnClickRefresh() {
    RequestBalance();
    SetInput("0");
}

// Uses the same cut-down text as the balance label, which keeps the amount within the balance that
// PlanCharge checks against.
void ChargeChipPanel::OnClickMaxInput() {
    SetInput(Balance().Truncated(money::kShownDecimals).ToString());
}

// For example, 2.5 Orvi at the default rate of 100 previews 250 chips.
void ChargeChipPanel::OnChangeInput() {
    if (engine::ui::Label* label = labelOutput.Get())
        label->SetText(NumberText::N0(money::PreviewChips(Input(), RateInUse())));
}

void ChargeChipPanel::OnClickNumber(const std::string& szButtonName) {
    const std::optional<std::string> digit = PadKey(szButtonName);
    if (!digit) return;
    // A lone 0 is replaced rather than extended: "0" then 7 gives "7", while "10" then 5 gives
    // "105".
    if (m_szInput == "0") m_szInput.clear();
    m_szInput += *digit;
    ++m_nCursor;
    if (engine::ui::InputField* input = inputValue.Get()) input->SetValue(m_szInput);
    OnChangeInput();
    engine::Log(fmt::format("> Cursor + : {0}", m_nCursor));
}

void ChargeChipPanel::OnClickBackSpace() {
    engine::Log(fmt::format("> Cursor - : {0}", m_nCursor));
    // pop_back on an empty string is undefined. The buffer is also empty right after opening, when
    // the field shows "0", so the key does nothing then.
    if (m_szInput.empty()) return;
    m_szInput.pop_back();
    --m_nCursor;
    if (engine::ui::InputField* input = inputValue.Get()) input->SetValue(m_szInput);
    OnChangeInput();
}

// --- charge ---

void ChargeChipPanel::StatusBar(const std::string& text) {
    CommonManager::StatusBar(text, kStatusSeconds);
}

// Nothing is sent until the plan passes: an empty field is ignored silently, and refusals other
// than a missing rate share one message.
void ChargeChipPanel::OnClickCharge() {
    const money::ChargePlan plan = money::PlanCharge(Input(), RateInUse(), Balance());
    switch (plan.refusal) {
    case money::ChargeRefusal::None:
        break;
    case money::ChargeRefusal::Empty:
        return;
    case money::ChargeRefusal::NoRate:
        StatusBar("Get Fail Orvi");
        return;
    default:
        StatusBar("Invalid Number");
        return;
    }
    QrEncodePanel* qr = QrEncodePanel::Find();
    if (!qr) {
        engine::LogWarning("# Send_ChargeChip : the QR panel is not loaded");
        return;
    }
    // Writes the quote's own amount text back, so the field shows exactly what the request
    // carries.
    SetInput(plan.quote.AmountIn());
    engine::Log(fmt::format("> Send_ChargeChip : {0} => {1}", plan.quote.AmountIn(), plan.quote.nChips));
    // The QR panel drops this callback uncalled when the player closes it or another hand-off
    // replaces it; the input then keeps its amount.
    qr->Exchange(plan.quote, [self = engine::Handle<ChargeChipPanel>(this)](bool ok) {
        if (ChargeChipPanel* me = self.Get()) me->OnChargeChipFinish(ok);
    });
}

void ChargeChipPanel::OnChargeChipFinish(bool bSuccess) {
    UpdateStatus();
    SetInput("");
    if (!bSuccess) {
        DialogOk("Charge Fail");
        return;
    }
    EffectManager* effects = EffectManager::Find();
    LobbyManager* lobby = LobbyManager::Find();
    engine::GameObject* from = labelOutput ? &labelOutput->gameObject() : nullptr;
    engine::GameObject* to =
        lobby && lobby->m_Top.labelMyChip ? &lobby->m_Top.labelMyChip->gameObject() : nullptr;
    // The fly-in needs both of its end points and the effect manager; without them the success
    // dialog comes at once.
    if (!effects || !from || !to) {
        DialogOk("Charge Completed");
        return;
    }
    // The lambda captures nothing and takes the flight as a parameter, because parameters are kept
    // in the coroutine's frame while captures would die with the temporary lambda at the end of
    // this statement. The dialog waits for the flight to end.
    StartCoroutine([](engine::Routine flight) -> engine::Routine {
        co_await std::move(flight);
        DialogOk("Charge Completed");
    }(effects->coGetInChip(from, to)));
}
