// The player data record: gifts, shop, inventory and the ranking caches.
#include <chrono>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/TableHooks.h"

namespace {

using namespace std::chrono;

// The stale mark of a cached ranking list: 1 January of year 1, older than any fetch.
constexpr sys_days kStaleMark = sys_days{year{1} / January / 1};

year_month_day DateOf(sys_seconds time) { return year_month_day{floor<days>(time)}; }

} // namespace

void DataManager::UpdateGiftNew(int count) {
    nGiftNewCnt = count;
    IS_GIFT_REQUEST_NEED = true;
    if (world().ActiveSceneName() != "Lobby") return;
    // The badge a second later, on the table that is up then (if any).
    CoroutineUtils::DelaySecondsRoutine(
        [] {
            if (TableHub* table = FindTableHook<TableHub>("GiftNew")) table->UpdateGiftNew(true);
        },
        1.0);
}

void DataManager::SetShopItem(const std::optional<std::vector<int>>& itemNumbers) {
    if (!itemNumbers) return;
    mapShop.clear();
    for (int number : *itemNumbers) {
        pktItem item;
        item.nItemNo = number;
        item.nCount = 1;
        mapShop.insert_or_assign(number, item);
    }
}

void DataManager::SetInven(const std::vector<pktItem>& items) {
    mapInven.clear();
    for (const pktItem& item : items)
        mapInven.insert_or_assign(item.nSn, item);
}

void DataManager::UpdateInven(const pktItem& item) {
    if (item.nCount == 0 && item.nRemainMin == 0)
        mapInven.erase(item.nSn);
    else
        mapInven.insert_or_assign(item.nSn, item);
}

std::string DataManager::GetItemCountStr(int key) const {
    const pktItem* item = mapInven.find(key);
    return "X" + std::to_string(item ? item->nCount : 0);
}

void DataManager::CheckJackpotRank(std::int64_t prize) {
    for (PeriodType period : {PeriodType::Daily, PeriodType::Monthly, PeriodType::Annually}) {
        auto it = m_mapJackpotRank.find(period);
        if (it == m_mapJackpotRank.end() || it->second.pRanks.empty()) continue;
        // A prize that would enter the list (at least its lowest reward) makes the list stale.
        if (prize >= it->second.pRanks.back().nReward) it->second.dtLast = kStaleMark;
    }
}

bool DataManager::IsNeedDownLoad_JackpotRank(PeriodType period) const {
    auto it = m_mapJackpotRank.find(period);
    if (it == m_mapJackpotRank.end()) return true;
    // In whole seconds: the stale mark lies before what a nanosecond clock can hold.
    const sys_seconds now = floor<seconds>(world().clock().UtcNow());
    const sys_seconds last = it->second.dtLast;
    switch (period) {
    case PeriodType::Daily:
        return now - last > seconds(30);
    case PeriodType::Monthly: {
        // Year and month: a list fetched in March of last year is stale in March of this one.
        const auto a = DateOf(now), b = DateOf(last);
        return a.year() != b.year() || a.month() != b.month();
    }
    case PeriodType::Annually:
        return DateOf(now).year() != DateOf(last).year();
    }
    return false;
}
