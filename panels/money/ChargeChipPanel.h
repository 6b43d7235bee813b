#pragma once
// ChargeChipPanel: the table scene's chip charge paid in Orvi, the companion token (template
// "Panels/ChargeChipPanel", the controller's m_ChargeChipPanel slot, opened by the chip button for
// a player who is not a guest, outside Telegram). It shows the Orvi balance and the server's rate
// (whole chips per Orvi), takes an amount from the input or the number pad, previews the chips and
// hands the purchase to the QR hand-off panel, which asks the server for a trade and lets the
// companion app pay; the finish comes back here with a chip fly-in and an OK dialog.
//
// Amounts are exact (foundation/money): the preview and the charge share one quote, so the chips
// previewed are the chips charged, and the Orvi amount the request, the QR payload and the link
// carry is one text. A charge is refused with a message before anything is sent when the amount
// is not a plain decimal, is zero or above the balance, buys no whole chip, overflows, or when the
// server's rate is below one chip per Orvi.
#include <cstdint>
#include <string>

#include "foundation/money/MoneyUnits.h"
#include "panels/kit/WindowPanel.h"
#include "platform/core/Handle.h"
#include "wire/packets/ExchangePackets.h"

namespace engine::ui {
class InputField;
class Label;
} // namespace engine::ui

class ChargeChipPanel : public WindowPanel {
public:
    // The rate in use until the first good balance answer.
    static constexpr money::Chips kDefaultRate = 100;
    static constexpr double kStatusSeconds = 3.0;

    // Scene references, set by the template.
    engine::Handle<engine::GameObject> objNumberPad;
    engine::Handle<engine::ui::InputField> inputValue;
    engine::Handle<engine::ui::Label> labelOutput;
    engine::Handle<engine::ui::Label> labelTotalOrvi;
    engine::Handle<engine::ui::Label> labelRate;
    engine::Handle<engine::GameObject> objRefreshBtn;

    static engine::ComponentKind Kind();

    void OnClickRefresh();
    void OnClickMaxInput();
    void OnChangeInput();
    void OnClickCharge();
    // A number-pad key: the digit after the first '_' of its name ("Num_7").
    void OnClickNumber(const std::string& szButtonName);
    void OnClickBackSpace();
    // The QR panel's end of a charge.
    void OnChargeChipFinish(bool bSuccess);
    void OnClickClose() { CloseSelf(); }

    // The rate the preview and the charge use (0: the server's rate buys no whole chip).
    money::Chips RateInUse() const { return m_bRateKnown ? m_nP2TRate : m_nExchanageRate; }

    void OnApplicationFocus(bool focused) override;

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;

private:
    void RequestBalance();
    void OnBalance(const std::optional<pktOrviBalanceAck>& ack);
    void UpdateStatus();
    // Sets the input's text, and the pad buffer with it.
    void SetInput(const std::string& text);
    std::string Input() const;
    void StatusBar(const std::string& text);

    money::Chips m_nExchanageRate = kDefaultRate;
    money::Chips m_nP2TRate = 0;
    bool m_bRateKnown = false;
    int m_nCursor = 0;
    std::string m_szInput;
};
