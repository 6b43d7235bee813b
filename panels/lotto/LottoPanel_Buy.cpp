// The lotto panel's number picks, purchases, automatic purchase and keys.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/StaticUtil.h"
#include "link/WebSocketManager.h"
#include "panels/lotto/LottoPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using table_refs::Show;

namespace {

void StatusBar(const char* text) {
    CommonManager::StatusBar(text, LottoPanel::kStatusSeconds);
}

} // namespace

// --- picking numbers ---

void LottoPanel::OnToggleSelectNum(engine::ui::Toggle& toggle) {
    // The object's name carries the number, so the toggles need no index of their own, and a
    // renamed toggle would pick a different number.
    const int n = NumberOf(toggle.gameObject().name());
    const auto at = std::find(m_SelNumberList.begin(), m_SelNumberList.end(), n);
    if (toggle.value()) {
        // The search before the insert keeps a number in the list at most once, so a toggle that
        // reports "on" twice does not count twice towards the four.
        if (at == m_SelNumberList.end()) m_SelNumberList.push_back(n);
    } else if (at != m_SelNumberList.end()) {
        m_SelNumberList.erase(at);
    }
    ShowBuyButton();
}

// Exactly four picks show the button: a fifth hides it again until one is taken back. OnKeys reads
// this same state, so the Return key buys under the same condition as a click.
void LottoPanel::ShowBuyButton() {
    Show(m_Buy.objBuyActiveBtn, m_SelNumberList.size() == 4 && DataManager::instance()->IS_CASH_USER());
}

void LottoPanel::OnClickClear() {
    for (const auto& handle : m_tgNumbers)
        if (engine::ui::Toggle* toggle = handle.Get()) toggle->Set(false);
    // Emptied outright, so the result depends neither on the toggles reporting their change nor on
    // their handles still being alive.
    m_SelNumberList.clear();
    ShowBuyButton();
}

// The first four of a shuffled 1 to kNumbers are different by construction, so nothing is redrawn.
// Tickets already held are not considered here; GetUniqueNumbers does that.
LottoPanel::Pick LottoPanel::GetRandomNumbers() {
    std::vector<int> numbers(kNumbers);
    for (int i = 0; i < kNumbers; ++i)
        numbers[static_cast<std::size_t>(i)] = i + 1;
    StaticUtil::Shuffle(numbers);
    return Pick{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// There are only 1,001 combinations of four numbers, so the unused ones are listed and one is
// drawn: no retries, however many tickets are held.
LottoPanel::Pick LottoPanel::GetUniqueNumbers(const std::vector<Pick>& held) {
    // A pick becomes a set of bits, so its order no longer matters: 7, 1, 14, 3 and 1, 3, 7, 14
    // both give 2 + 8 + 128 + 16384 = 16522. A number out of range is left out, which keeps the
    // shift valid; such a ticket has fewer than four bits and matches no combination.
    auto bitsOf = [](const Pick& pick) {
        unsigned bits = 0;
        for (int n : pick)
            if (n >= 1 && n <= kNumbers) bits |= 1u << n;
        return bits;
    };
    std::vector<unsigned> taken;
    taken.reserve(held.size());
    for (const Pick& ticket : held)
        taken.push_back(bitsOf(ticket));
    // The binary search below needs this order. Two equal tickets do no harm.
    std::sort(taken.begin(), taken.end());
    std::vector<Pick> unused;
    // Each loop starts one above the number before it, so a combination comes up once, in
    // ascending order, and never with a repeated number.
    for (int a = 1; a <= kNumbers; ++a)
        for (int b = a + 1; b <= kNumbers; ++b)
            for (int c = b + 1; c <= kNumbers; ++c)
                for (int d = c + 1; d <= kNumbers; ++d) {
                    const Pick pick{a, b, c, d};
                    if (!std::binary_search(taken.begin(), taken.end(), bitsOf(pick))) unused.push_back(pick);
                }
    // Four zeros mean that no combination is left. A real pick has no zero, so OnClickRandomBuy
    // tests only the first number.
    if (unused.empty()) return Pick{0, 0, 0, 0};
    // The list's size is passed as the upper bound, so the index relies on Range leaving that
    // bound out.
    Pick pick = unused[static_cast<std::size_t>(StaticUtil::rng().Range(0, static_cast<int>(unused.size())))];
    // Shown in a random order, as a random pick is.
    StaticUtil::Shuffle(pick);
    return pick;
}

// This writes only the toggles; the numbers reach m_SelNumberList through OnToggleSelectNum, and
// OnClickBuy reads them from there. All toggles go off first, or earlier picks would stay and make
// more than four.
void LottoPanel::UpdateNumers(const Pick& pick) {
    for (const auto& handle : m_tgNumbers)
        if (engine::ui::Toggle* toggle = handle.Get()) toggle->Set(false);
    for (int n : pick)
        for (const auto& handle : m_tgNumbers)
            if (engine::ui::Toggle* toggle = handle.Get();
                toggle && NumberOf(toggle->gameObject().name()) == n)
                toggle->Set(true);
}

void LottoPanel::OnClickAuto() {
    UpdateNumers(GetRandomNumbers());
}

// --- buying ---

std::string LottoPanel::TicketText(const std::vector<int>& selection) {
    // A copy is sorted, so the player's own order stays. Picks 9, 2, 14, 5 give "2,5,9,14".
    std::vector<int> sorted = selection;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal numbers are neighbours and the two ends are the smallest and largest,
    // so these tests cover the whole ticket. The size test comes first because front() needs an
    // element. The empty text returned tells OnClickBuy to refuse.
    if (sorted.size() != 4 || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() ||
        sorted.front() < 1 || sorted.back() > kNumbers)
        return {};
    return fmt::format("{},{},{},{}", sorted[0], sorted[1], sorted[2], sorted[3]);
}

bool LottoPanel::BuyInFlight() const {
    return m_buyGuard.Busy(Now());
}

void LottoPanel::OnClickRandomBuy() {
    // OnClickBuy tests this too, but by then UpdateNumers would have replaced the picks on show.
    if (BuyInFlight()) return;
    const Pick pick =
        m_bUniueNumber ? GetUniqueNumbers(DataManager::instance()->nLottosList) : GetRandomNumbers();
    if (pick[0] == 0) {
        StatusBar(kNoUnique);
        return;
    }
    UpdateNumers(pick);
    OnClickBuy();
}

void LottoPanel::OnClickBuy() {
    if (BuyInFlight()) {
        engine::Log("> LottoPanel : a purchase is waiting for its answer");
        return;
    }
    const std::string ticket = TicketText(m_SelNumberList);
    if (ticket.empty()) {
        engine::LogWarning("# LottoPanel : a ticket needs four different numbers from 1 to 14");
        return;
    }
    if (!Shown(objMarkMine) && !Shown(objMarkChip)) {
        StatusBar(kNotEnough);
        return;
    }
    // The flag that chooses the price also goes into the request, so the price and its currency
    // agree.
    const std::int64_t price = m_bBuyUnitChip ? m_nPriceChip : m_nPriceMine;
    // The request carries a 32-bit price: one that does not fit is never sent.
    if (price < std::numeric_limits<int>::min() || price > std::numeric_limits<int>::max()) {
        engine::LogWarning(fmt::format("# LottoPanel : the ticket price {0} is out of range", price));
        StatusBar(kNotEnough);
        return;
    }
    // Begun before the send: the emulator answers inside it.
    m_buyGuard.TryBegin(Now());
    // The callback holds a handle because the panel may be gone when the answer comes; the lobby
    // is refreshed even then. Success and failure take the same path, so the guard ends either
    // way. The buyers are redrawn because DrawBuyers compares their counts with the number of
    // tickets held.
    WebSocketManager::instance()->Request_LottoBuy(ticket, m_bBuyUnitChip, static_cast<int>(price),
                                                   [self = engine::Handle<LottoPanel>(this)](bool) {
                                                       if (LobbyManager* lobby = LobbyManager::Find()) {
                                                           lobby->UpdateAsset();
                                                           lobby->UpdateLottoInfo();
                                                       }
                                                       LottoPanel* me = self.Get();
                                                       if (!me) return;
                                                       me->m_buyGuard.End();
                                                       me->UpdateData();
                                                       if (Shown(me->m_Buyer.objRoot)) me->DrawBuyers();
                                                   });
}

// --- the automatic purchase ---

void LottoPanel::OnClickRegularBuy(const std::string& szButtonName) {
    LobbyManager* lobby = LobbyManager::Find();
    if (!lobby) return;
    // A reference: the steps below change the lobby's own target, with nothing to write back.
    int& target = lobby->m_nLottoRegularBuy;
    if (szButtonName.find("Increase") != std::string::npos) {
        // A guest cannot buy, so never sets a target.
        if (DataManager::instance()->IS_CASH_USER() && target < kAutoBuyMax) ++target;
    } else if (target > 0) {
        --target;
    }
    // The steps above stay within the range by themselves; this brings back a target that was
    // already outside it.
    target = std::clamp(target, 0, kAutoBuyMax);
    if (engine::ui::Label* count = m_AutoBuy.labelCount.Get()) count->SetText(std::to_string(target));
    ShowAutoBuyMark();
}

void LottoPanel::Update() {
    if (!IsOpen()) return;
    // Handled before the automatic purchase's early return, so the keys work with no target set.
    OnKeys();
    const int target = Target();
    const DataManager& data = *DataManager::instance();
    // The target is a total of tickets held, not a number of purchases: with a target of 5 and 3
    // held, two more are bought. Testing for zero or less first keeps a negative target out of the
    // unsigned cast.
    if (target <= 0 || data.IS_GUEST || data.nLottosList.size() >= static_cast<std::size_t>(target)) return;
    m_fAdmin_ClickTimer += world().clock().deltaTime();
    if (m_fAdmin_ClickTimer <= kAutoBuySeconds) return;
    // Reset before the attempt, so one that buys nothing waits the full interval again instead of
    // repeating every frame.
    m_fAdmin_ClickTimer = 0;
    OnClickRandomBuy();
}

// Keys while the window is open and no text field has the keyboard (the chat keeps its own).
void LottoPanel::OnKeys() {
    auto* ui = engine::ui::UISystem::Find(world());
    if (!ui || ui->selected()) return;
    if (ui->GetKeyDown(engine::ui::Key::Return) && Shown(m_Buy.objBuyActiveBtn)) OnClickBuy();
    if (ui->GetKeyDown(engine::ui::Key::Backspace) || ui->GetKeyDown(engine::ui::Key::Delete)) OnClickClear();
}
