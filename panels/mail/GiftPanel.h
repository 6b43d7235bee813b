#pragma once
// GiftPanel: the mailbox (template "Panels/GiftPanel", in the controller's m_GiftPanel slot). The
// gifts live in the player data record (mapGift, merged page by page by the link, in arrival
// order); the panel asks for pages of 20 ("GiftList" from the last serial it holds), draws one
// GiftSlot per gift, and receives gifts one by one ("GiftReceive"), or every receivable one in
// turn with its receive-all button (or the Return key).
//
// Outside Telegram an opening reloads from the first page when the record says the list is stale
// (at start and after each "GiftNew" push). The next page is asked when the list is pulled past
// its end, once per pull. One page request and one receive are in flight at a time; a reload
// asked while a page is in flight is sent when that page is in, so two pages never interleave.
#include <cstdint>
#include <string>
#include <vector>

#include "panels/kit/InFlightGuard.h"
#include "panels/kit/ListRows.h"
#include "panels/kit/WindowPanel.h"
#include "panels/mail/GiftSlot.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "table/GiftMailbox.h"

class GiftPanel : public WindowPanel, public GiftMailbox {
public:
    static constexpr int kPageSize = 20;

    std::string pfSlot = "Panels/GiftSlot";
    engine::Handle<engine::ui::ScrollView> scrollView;
    engine::Handle<engine::ui::Grid> grid;
    engine::Handle<engine::ui::Label> labelMyChip;
    engine::Handle<engine::ui::Label> labelMyMileage;
    engine::Handle<engine::GameObject> objReceiveAll;
    std::int32_t m_nFromSn = 0;
    bool m_bLastLine = false;

    static engine::ComponentKind Kind();

    void Update() override;

    // GiftMailbox.
    void UpdateAsset() override;
    void Received(int nSn) override;

    // Redraws every row from the record, in arrival order.
    void UpdateList();
    // A row's receive button (the row's name is its serial).
    void OnClickReceiveSlot(const std::string& szRowName);
    // Receives every gift that can still be taken, one after another.
    void OnClickReceiveAll();
    void OnClickClose() { CloseSelf(); }

    // The rows shown, in list order.
    std::vector<GiftSlot*> Rows() const { return m_rows.Get(); }
    bool ReceiveBusy() const { return m_receiveGuard.Busy(Now()); }

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;

private:
    void RequestPage();
    void OnPageAnswer();
    void Receive(int nSn);
    void OnReceiveAnswer(bool bSuccess, std::uint64_t opening);
    void ReloadList();

    InFlightGuard m_pageGuard;
    InFlightGuard m_receiveGuard;
    // A reload waits for the page in flight.
    bool m_bReloadAfterPage = false;
    // The serials the receive-all has still to take, first next.
    std::vector<int> m_receiveQueue;
    ListRows<GiftSlot> m_rows;
};
