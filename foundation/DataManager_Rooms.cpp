// The player data record: rooms, lotto tickets and briefs, the ranker rules.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <stdexcept>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "platform/core/Log.h"

namespace {

DataManager::LocalTime InSeconds(const engine::Clock& clock, int seconds) {
    return clock.LocalNow() + std::chrono::seconds(std::max(seconds, 0));
}

} // namespace

pktRoom& DataManager::pROOM() {
    const int index = Global::instance()->ROOM_ID;
    if (index < 0 || static_cast<std::size_t>(index) >= m_pRoomList.size())
        throw std::out_of_range(fmt::format("no room at index {} of {}", index, m_pRoomList.size()));
    return m_pRoomList[static_cast<std::size_t>(index)];
}

void DataManager::SetRoomInfo(const std::vector<pktRoomInfo>& infos) {
    m_pRoomList.clear();
    m_pRoomList.reserve(infos.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
        pktRoom& room = m_pRoomList.emplace_back();
        room.pInfo = infos[i];
        room.pInfo->InitSet(static_cast<int>(i));
    }
    // A stored index beyond today's tables falls back to the first; -1 (a table change) stays.
    Global& global = *Global::instance();
    if (global.ROOM_ID >= static_cast<int>(m_pRoomList.size())) global.ROOM_ID = 0;
}

void DataManager::SetRoomData(const std::vector<pktRoom>& rooms) {
    m_pRoomList = rooms;
    for (std::size_t i = 0; i < m_pRoomList.size(); ++i) {
        pktRoom& room = m_pRoomList[i];
        // A row without its table record keeps its place, so that indexes still match the list.
        if (!room.pInfo) {
            engine::LogWarning(fmt::format("# Room {} came without its table record", i));
            room.pInfo.emplace();
        }
        room.pInfo->InitSet(static_cast<int>(i));
    }
}

bool DataManager::IsRoomFull(int index) const {
    if (index < 0) throw std::out_of_range(fmt::format("no room at index {}", index));
    const pktRoomInfo& info = m_pRoomList.at(static_cast<std::size_t>(index)).pInfo.value();
    return info.nUser >= info.nMaxUser;
}

bool DataManager::ValidRoom(RoomType) const {
    return true;
}

int DataManager::GetLoginRoomNo() const {
    const int stored = Global::instance()->ROOM_ID;
    const int count = static_cast<int>(m_pRoomList.size());
    if (stored >= 0 && stored < count && !IsRoomFull(stored)) return stored;
    for (int i = 0; i < count; ++i)
        if (!IsRoomFull(i)) return i;
    return -1;
}

void DataManager::SetLottoInfo(const pktLotto_Brief& brief) {
    LOTTO_INFO = brief;
    DT_LOTTO_ANNOUNCE = InSeconds(world().clock(), brief.nSecToOpen);
}

void DataManager::SetRankerInfo(const pktRanker_Brief& brief) {
    RANKER_INFO = brief;
    DT_RANKER_ANNOUNCE = InSeconds(world().clock(), brief.nSecToOpen);
}

void DataManager::SetLottoPaperList(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        AddLottoPaper(text);
}

void DataManager::AddLottoPaper(std::string_view text) {
    // Four integers separated by commas. The server sends nothing else; should it, a piece that
    // is not an integer reads as 0 and pieces beyond the fourth are dropped, so one bad ticket
    // does not stop the rest of a login from being taken in.
    LottoTicket ticket{};
    bool malformed = false;
    std::size_t index = 0;
    for (std::size_t start = 0;; ++index) {
        auto comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        if (index < ticket.size()) {
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), ticket[index]);
            if (error != std::errc() || end != piece.data() + piece.size()) {
                ticket[index] = 0;
                malformed = true;
            }
        } else {
            malformed = true;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (malformed) engine::LogWarning(fmt::format("# Lotto ticket text is malformed : {}", text));
    nLottosList.push_back(ticket);
}

bool DataManager::ValidRankerScore(int kind, int score) const {
    // 32-bit reals throughout, as the thresholds were tuned with.
    const float prize = static_cast<float>(RANKER_INFO.nTotalPrize);
    if (kind == 1) return static_cast<float>(score) / 100.0f > std::max(prize * 0.00008f + 1.0f, 1.0f);
    return std::max(prize * 0.3f, 0.0f) < static_cast<float>(score);
}

bool DataManager::ValidMyRankerScore(int kind) const {
    return bRevival_Profit &&
           ValidRankerScore(kind, pRankerLives.at(static_cast<std::size_t>(kind - 1)).nScore);
}

bool DataManager::ValidMyRankerStage(int kind) const {
    return bRevival_Profit && pRankerLives.at(static_cast<std::size_t>(kind - 1)).nStageCnt >= MAX_STATGE;
}

bool DataManager::IsChekRankerAutoReset() const {
    if (!bRevival_Profit || !m_bRankerAutoReset || !DT_RANKER_ANNOUNCE) return false;
    const auto remaining = *DT_RANKER_ANNOUNCE - world().clock().LocalNow();
    return std::chrono::duration<double, std::ratio<60>>(remaining).count() >= 30.0;
}
