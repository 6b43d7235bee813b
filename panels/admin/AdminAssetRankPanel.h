#pragma once
// AdminAssetRankPanel: the operators' ranking of players by an asset type (template
// "Panels/AdminAssetRankPanel", in the controller's m_Admin.m_AssetRankPanel slot), opened from
// the table's operator button. The type toggles (group kTypeGroup, named "..._{type}") pick the
// asset, the order arrow reverses the order and the live arrow keeps only players online; the
// list loads 10 rows a page ("AdminUserRank" from the last rank loaded) and the next page when it
// is pulled past its end. The chosen type is stored in TAB_ADMIN when the panel is closed. The
// Left and Right keys step through the types.
//
// One page is in flight at a time. The link keeps one callback for the command (the last request
// wins), so a request made while a page is in flight would take that page's answer for its own:
// a new list asked meanwhile (another type, order or filter) is sent once the page in flight is
// in, and that page is dropped.
#include <string>
#include <vector>

#include "panels/admin/AssetRankSlot.h"
#include "panels/kit/InFlightGuard.h"
#include "panels/kit/ListRows.h"
#include "panels/kit/WindowPanel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "wire/packets/RankingPackets.h"

class AdminAssetRankPanel : public WindowPanel {
public:
    static constexpr int kTypeGroup = 107;
    static constexpr int kPageSize = 10;

    std::string pfSlot = "Panels/AssetRankSlot";
    engine::Handle<engine::ui::ScrollView> scrollView;
    engine::Handle<engine::ui::Grid> grid;
    engine::Handle<engine::GameObject> transAdminOrder;
    engine::Handle<engine::GameObject> transLive;
    engine::Handle<engine::GameObject> tgButtons; // parent of the type toggles
    bool m_bReady = false;
    int m_nLastRank = 0;
    bool m_bLastLine = false;
    int m_eType = 1;
    bool m_bReverse = false;
    bool m_bLive = false;
    std::vector<pktAdminAssetRank> m_pRankList;

    static engine::ComponentKind Kind();

    void Update() override;

    void OnToggleAsset(engine::ui::Toggle& toggle);
    void OnClickAdminOrder();
    void OnClickLive();
    void OnClickClose();
    // Left and Right pick the previous or next asset type.
    void OnKeys();

    int TypeCount() const { return static_cast<int>(m_tgTypes.size()); }
    std::vector<AssetRankSlot*> Rows() const { return m_rows.Get(); }

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;

private:
    void ClearList(int eType);
    void RequestPage();
    void OnPage(const std::optional<pktAdminAssetRankAck>& ack, std::uint64_t listSeq);
    void DrawList();
    static void PointArrow(engine::GameObject* arrow, bool wasOn);

    std::vector<engine::Handle<engine::ui::Toggle>> m_tgTypes; // type k at k - 1
    ListRows<AssetRankSlot> m_rows;
    InFlightGuard m_pageGuard;
    // Raised by each clearing: a page asked for an earlier list is dropped.
    std::uint64_t m_nListSeq = 0;
    std::uint64_t m_nAskedListSeq = 0;
    bool m_bRequestAfterPage = false;
};
