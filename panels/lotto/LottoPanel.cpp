// The lotto panel's creation, its data (round, pool, prices, balances, tickets held) and the
// payment unit.
#include "panels/lotto/LottoPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "panels/kit/RowText.h"
#include "platform/core/GameObject.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"
#include "table/SceneRefs.h"

using table_refs::SetText;
using table_refs::Show;

namespace {

// Hooks an action to the Toggle on an object and does nothing when the object is null or carries
// no Toggle. The action gets the toggle's value read at the moment of the change; the event's
// second argument is dropped, so an action cannot tell what caused the change.
void AddToggle(engine::GameObject* object, std::function<void(bool)> action) {
    if (!object) return;
    if (auto* toggle = object->GetComponent<engine::ui::Toggle>())
        toggle->onChange.Add(
            [action = std::move(action)](engine::ui::Toggle& t, bool) { action(t.value()); });
}

} // namespace

engine::ComponentKind LottoPanel::Kind() {
    auto kind = engine::ComponentKind::Of<LottoPanel>("LottoPanel");
    kind.Link("m_Prize", &LottoPanel::m_Prize)
        .Link("labelRound", &LottoPanel::labelRound)
        .Link("labelPriceMine", &LottoPanel::labelPriceMine)
        .Link("labelPriceChip", &LottoPanel::labelPriceChip)
        .Link("labelMine", &LottoPanel::labelMine)
        .Link("labelChip", &LottoPanel::labelChip)
        .Link("labelMyPaperCnt", &LottoPanel::labelMyPaperCnt)
        .Link("labelTransferCnt", &LottoPanel::labelTransferCnt)
        .Link("objMarkMine", &LottoPanel::objMarkMine)
        .Link("objMarkChip", &LottoPanel::objMarkChip)
        .Link("objUniqueNumber", &LottoPanel::objUniqueNumber)
        .Link("labelAdmin", &LottoPanel::labelAdmin)
        .Link("tgHistory", &LottoPanel::tgHistory)
        .Link("objHistory", &LottoPanel::objHistory)
        .Link("objPapers", &LottoPanel::objPapers)
        .Field("pfHistorySlot", &LottoPanel::pfHistorySlot);
    // Bind adds the objWindow link that WindowPanel needs. FindWidgets and BindWidgets both return
    // at once without that window.
    return Bind<LottoPanel>(kind);
}

PanelSlot* LottoPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_LottoPanel;
}

int LottoPanel::NumberOf(const std::string& szName) {
    return RoomPanel::NumberAfterUnderscore(szName, 0);
}

// Reads the object's own active flag; a handle that no longer resolves counts as not shown.
bool LottoPanel::Shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

// --- creation ---

void LottoPanel::FindWidgets() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    // A missing widget is logged: the template is expected to hold every one.
    auto object = [window](const char* path) {
        return engine::Handle<engine::GameObject>(table_refs::ObjectAt(*window, path));
    };
    // T is deduced from the handle passed in, so the type of each field decides which component is
    // looked up at its path.
    auto widget = [window]<class T>(const char* path, engine::Handle<T>& out) {
        out = table_refs::ComponentAt<T>(*window, path);
    };
    m_Buy.transNumbers = object("Numbers");
    m_Buy.objBuyActiveBtn = object("Buy");
    m_Buy.objRandomBuyActiveBtn = object("RandomBuy");
    widget("Papers/List/Content/Text", m_Buy.tlPaper);
    // The template name is copied here, so a pfHistorySlot changed after creation does not reach
    // m_History.
    m_History.pfSlot = pfHistorySlot;
    widget("History/List", m_History.scrollView);
    widget("History/List/Grid", m_History.grid);
    m_Buyer.objBtn = object("BuyerBtn");
    m_Buyer.objRoot = object("Buyers");
    widget("Buyers/List/Content/Text", m_Buyer.tlBuyer);
    widget("Buyers/List", m_buyerScroll);
    m_AutoBuy.objRoot = object("AutoBuy");
    m_AutoBuy.objMark = object("AutoBuy/Mark");
    widget("AutoBuy/Count", m_AutoBuy.labelCount);
}

void LottoPanel::BindWidgets() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    OnClick(window->Find("Close"), &LottoPanel::OnClickClose);
    OnClick(window->Find("Clear"), &LottoPanel::OnClickClear);
    OnClick(window->Find("Auto"), &LottoPanel::OnClickAuto);
    OnClick(window->Find("Buy"), &LottoPanel::OnClickBuy);
    OnClick(window->Find("RandomBuy"), &LottoPanel::OnClickRandomBuy);
    OnClick(window->Find("BuyerBtn"), &LottoPanel::OnClickBuyerPanelOpen);
    OnClick(window->Find("Buyers/Close"), &LottoPanel::OnClickBuyerPanelClose);
    // The handlers keep a handle instead of this and resolve it on each call, so an event that
    // arrives after the panel is gone does nothing.
    const auto self = engine::Handle<LottoPanel>(this);
    // The unit buttons and the auto-buy steps read their meaning from their names.
    for (const char* path : {"Unit_1", "Unit_2", "AutoBuy/Decrease", "AutoBuy/Increase"}) {
        engine::GameObject* button = window->Find(path);
        if (!button) continue;
        // The path picks the handler, while the button's own name, copied now, is what the handler
        // reads later. A button renamed after this point still acts under its old name.
        const bool unit = std::string_view(path).starts_with("Unit");
        AddClick(button, [self, unit, name = button->name()] {
            LottoPanel* me = self.Get();
            if (!me) return;
            if (unit)
                me->OnClickUnit(name);
            else
                me->OnClickRegularBuy(name);
        });
    }
    AddToggle(objUniqueNumber.Get(), [self](bool on) {
        if (LottoPanel* me = self.Get()) me->OnToggleUniqueNumber(on);
    });
    if (engine::ui::Toggle* history = tgHistory.Get())
        AddToggle(&history->gameObject(), [self](bool on) {
            if (LottoPanel* me = self.Get()) me->OnToggleHistory(on);
        });
    if (engine::GameObject* numbers = m_Buy.transNumbers.Get())
        for (auto* toggle : numbers->GetComponentsInChildren<engine::ui::Toggle>(true)) {
            m_tgNumbers.emplace_back(toggle);
            // Added directly and not through AddToggle, because OnToggleSelectNum needs the toggle
            // itself and not just its value.
            toggle->onChange.Add([self](engine::ui::Toggle& t, bool) {
                if (LottoPanel* me = self.Get()) me->OnToggleSelectNum(t);
            });
            // The caption comes from the toggle's name, so a name ending in "_7" shows 7 whatever
            // text the template holds.
            if (engine::GameObject* label = toggle->gameObject().Find("Label_1"))
                if (auto* text = label->GetComponent<engine::ui::Label>())
                    text->SetText(std::to_string(NumberOf(toggle->gameObject().name())));
        }
}

void LottoPanel::OnAwake() {
    // Must run before BindWidgets, which walks the number toggles under m_Buy.transNumbers found
    // here.
    FindWidgets();
    BindWidgets();
    Show(objMarkMine, false);
    Show(objMarkChip, false);
    SetText(labelMine, "0");
    SetText(labelChip, "0");
    ShowRoles();
}

// The roles are known only after the login, which may come after the panel is made, so they are
// applied again at every opening.
void LottoPanel::ShowRoles() {
    const DataManager& data = *DataManager::instance();
    Show(m_Buy.objRandomBuyActiveBtn, data.IS_CASH_USER());
    // The auto-buy block is shown to every role; only the random-buy button depends on the cash
    // role.
    Show(m_AutoBuy.objRoot, true);
    if (engine::ui::Label* admin = labelAdmin.Get()) admin->gameObject().SetActive(data.IS_ADMIN_USER());
}

void LottoPanel::OnOpen() {
    ShowRoles();
    Clear();
    // For a guest, UpdateAsset returns before it reaches the payment marks, so this call is the
    // one that hides them on opening.
    UpdateBuyUnit();
    // An answer asked before this opening is dropped, so an open history tab asks again.
    if (const engine::ui::Toggle* history = tgHistory.Get(); history && history->value())
        OnToggleHistory(true);
}

// --- the panel's data ---

int LottoPanel::Target() const {
    // Without a controller the target is 0, which also keeps the auto-buy mark hidden.
    const LobbyManager* lobby = LobbyManager::Find();
    return lobby ? lobby->m_nLottoRegularBuy : 0;
}

// Runs on each opening and through the LottoTicketPanel interface. It redraws from DataManager,
// drops the picks, closes the buyer list and shows the current auto-buy target.
void LottoPanel::Clear() {
    UpdateData();
    OnClickClear();
    OnClickBuyerPanelClose();
    SetText(m_AutoBuy.labelCount, std::to_string(Target()));
}

void LottoPanel::UpdateData() {
    const DataManager& data = *DataManager::instance();
    const pktLotto_Brief& info = data.LOTTO_INFO;
    // Round 12345 shows as 345, and 12007 as 7, without leading zeros.
    SetText(labelRound, std::to_string(info.nRound % 1000));
    if (DigitalPrize* prize = m_Prize.Get()) prize->UpdateAmount(info.nTotalPrize);
    SetText(labelTransferCnt, std::to_string(info.nTransferCnt));
    // Prices come before balances: UpdateAsset ends in UpdateBuyUnit, which compares the balances
    // with the prices stored here.
    UpdatePrice();
    UpdateAsset();
    SetText(labelMyPaperCnt, fmt::format("{0} ea", data.nLottosList.size()));
    if (engine::ui::TextList* papers = m_Buy.tlPaper.Get()) {
        // Add appends, so the old lines go first. A ticket of 3, 7, 11 and 14 becomes "- 03 07 11
        // 14 ".
        papers->Clear();
        for (const auto& ticket : data.nLottosList)
            papers->Add(
                fmt::format("- {:02} {:02} {:02} {:02} ", ticket[0], ticket[1], ticket[2], ticket[3]));
    }
    Show(m_Buyer.objBtn, !data.nLottosList.empty() || data.IS_ADMIN_USER());
    ShowAutoBuyMark();
}

void LottoPanel::ShowAutoBuyMark() {
    const int target = Target();
    // With a target of 5 the mark shows at 3 tickets held and hides at 5. Testing target > 0 first
    // keeps a negative target from turning into a huge unsigned number in the cast.
    Show(m_AutoBuy.objMark,
         target > 0 && DataManager::instance()->nLottosList.size() < static_cast<std::size_t>(target));
}

float LottoPanel::PriceFactor(bool bUnique, std::size_t held) {
    if (!bUnique) return 1.0f;
    // The factor stays at 2 up to 450 tickets held, then grows by 0.1 for every 50 more: 500 held
    // gives 1.1 + 1 = 2.1, and 1000 gives 3.1.
    return std::max(static_cast<float>(held) / 500.0f + 0.1f, 1.0f) + 1.0f;
}

std::int64_t LottoPanel::Price(float factor, int basePrice) {
    // The product in single precision; nearbyint rounds half to even in the default mode. A
    // server price times the factor can pass what 32 bits hold, so the result has 64; one past
    // even those reads as the largest, which nobody can pay.
    const float product = std::nearbyint(factor * static_cast<float>(basePrice));
    // Just below 2^63 (about 9.22e18), so the cast below stays in range. The negated comparison
    // also catches NaN, for which every ordered comparison is false.
    constexpr float kLimit = 9.0e18f;
    if (!(std::fabs(product) < kLimit)) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(product);
}

// Stores and shows both prices but leaves the payment marks alone, so a caller must get to
// UpdateBuyUnit afterwards. The factor depends on the number of tickets held, so a changed ticket
// list calls for this too.
void LottoPanel::UpdatePrice() {
    const DataManager& data = *DataManager::instance();
    const float factor = PriceFactor(m_bUniueNumber, data.nLottosList.size());
    m_nPriceChip = Price(factor, data.LOTTO_INFO.nPriceChip);
    m_nPriceMine = Price(factor, data.LOTTO_INFO.nPriceMine);
    SetText(labelPriceChip, std::to_string(m_nPriceChip));
    SetText(labelPriceMine, std::to_string(m_nPriceMine));
}

void LottoPanel::UpdateAsset() {
    const DataManager& data = *DataManager::instance();
    // A guest's balance labels keep the text they already have.
    if (data.IS_GUEST) return;
    SetText(labelMine, RowText::N0(data.pAsset.nMine));
    SetText(labelChip, RowText::N0(data.pAsset.nChip));
    UpdateBuyUnit();
}

// Mine pays whenever it can unless the player chose Chip; Chip pays when chosen or when Mine
// cannot, and only when it can. A Chip choice it cannot pay falls back to Mine at the next marking.
void LottoPanel::UpdateBuyUnit() {
    const DataManager& data = *DataManager::instance();
    // A guest pays with neither, so every purchase path ends in "Not Enough Chip".
    if (data.IS_GUEST) {
        Show(objMarkMine, false);
        Show(objMarkChip, false);
        return;
    }
    // A balance equal to the price is enough. With Mine 50 at price 100 and chips 500 at price
    // 200, mine is false and chip true. At most one is ever true, and when neither balance
    // suffices both marks are hidden.
    const bool mine = data.pAsset.nMine >= m_nPriceMine && !m_bBuyUnitChip;
    const bool chip = data.pAsset.nChip >= m_nPriceChip && !mine;
    Show(objMarkMine, mine);
    Show(objMarkChip, chip);
    // The result is kept for the next marking, so a fallback to Chip counts from then on like a
    // choice of Chip.
    m_bBuyUnitChip = chip;
}

void LottoPanel::OnClickUnit(const std::string& szButtonName) {
    // Only the button numbered 2 chooses Chip; any other number means Mine. UpdateBuyUnit then
    // clears the choice if the chips do not cover the price.
    m_bBuyUnitChip = NumberOf(szButtonName) == 2;
    UpdateBuyUnit();
}

void LottoPanel::OnToggleUniqueNumber(bool bOn) {
    m_bUniueNumber = bOn;
    UpdatePrice();
    UpdateBuyUnit();
}

void LottoPanel::OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) {
    if (DigitalPrize* prize = m_Prize.Get()) prize->UpdateAmount(pkt.nPrize);
    pktLotto_Brief& info = DataManager::instance()->LOTTO_INFO;
    // The new prices go into the shared LOTTO_INFO before UpdatePrice, which reads its base prices
    // from there and applies the unique-number factor again.
    info.nPriceChip = pkt.nPriceChip;
    info.nPriceMine = pkt.nPriceMine;
    UpdatePrice();
    UpdateBuyUnit();
    // The text is set for every player; ShowRoles decides who sees the label.
    SetText(labelAdmin, fmt::format("Paper = {0}, Sum = {1}", pkt.nSellPaper, RowText::N0(pkt.nSumChipMine)));
}
