#pragma once
// The player data record: the one in-memory record of the player and of this run that every
// screen reads. Who the player is and how they logged in, what they own, which tables exist and
// which one they sit at, their lotto tickets and ranker standing, gifts, shop, inventory and
// friends, and a few caches of ranking lists. The server link's handlers and a few panels write
// it; nearly everything else reads it. Nothing of it is stored on the device except the referral
// code still to be sent, which goes through the stored preferences.
//
// It also holds the small rules several screens share: the table to enter after a login, the
// ranker thresholds, when a cached ranking list is stale, and reading a referral code out of a
// launch link.
//
// A persistent singleton with a creation step of its own (so the first instance() call
// registers it). The record is never reset as a whole: a login overwrites identity, assets,
// rooms, shop and inventory and clears tickets and gifts (ClearDatas).
//
// The sources are split by concern: DataManager.cpp (creation, identity, referral code, names),
// DataManager_Rooms.cpp (rooms, lotto, ranker), DataManager_Items.cpp (gifts, shop, inventory,
// ranking caches).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "foundation/OrderedMap.h"
#include "platform/core/Clock.h"
#include "wire/packets/AssetPackets.h"
#include "wire/packets/FriendPackets.h"
#include "wire/packets/GiftPackets.h"
#include "wire/packets/ItemPackets.h"
#include "wire/packets/LottoPackets.h"
#include "wire/packets/RankerPackets.h"
#include "wire/packets/RankingPackets.h"
#include "wire/packets/RoomPackets.h"
#include "wire/packets/WireEnums.h"

class DataManager : public MonoSingleton<DataManager> {
public:
    using LocalTime = engine::Clock::TimePoint;
    using LottoTicket = std::array<int, 4>;

    // The stage count at which a ranker entry is complete.
    static constexpr int MAX_STATGE = 100;
    // Names of 14 or more characters are shortened to 11 and "...".
    static constexpr std::size_t kShortNameLimit = 14;
    static constexpr std::size_t kShortNameKeep = 11;

    // Settings naming the operator accounts of a direct table start: the account used on the
    // configured device, the one used everywhere else, and that device's identifier. None has a
    // built-in value.
    static constexpr const char* kAdminDeviceSetting = "admin_device_id";
    static constexpr const char* kAdminAccountOnDeviceSetting = "admin_account_on_device";
    static constexpr const char* kAdminAccountSetting = "admin_account";

    // Identity and login.
    std::string USER_ACCOUNT; // the Telegram launch data; empty outside Telegram
    bool IS_TELEGRAM = false;
    std::string USER_NICKNAME = "Guest";
    bool IS_GUEST = true;
    bool IS_CASH_USER() const { return !IS_GUEST; }
    bool IS_RUN_WALLET_APP = false;
    UserType eUSER_TYPE = static_cast<UserType>(0);
    // Any operator account.
    bool IS_ADMIN_USER() const { return static_cast<int>(eUSER_TYPE) > 1000; }
    // USER_ADMIN_USER or USER_ADMIN_SUPER; USER_ADMIN is not.
    bool IS_ADMIN_SUPER() const {
        return eUSER_TYPE == UserType::USER_ADMIN_USER || eUSER_TYPE == UserType::USER_ADMIN_SUPER;
    }
    std::optional<std::string> REFERRAL_CODE;
    // The inviter's code still to be sent with the next token login (empty when none).
    std::string PENDING_REFERRER;
    bool LOGIN_WITH_REFERRER = false;
    // No value when the login reply had no mentor field; the empty text when it had an empty one.
    std::optional<std::string> MENTOR;

    // Assets and round.
    pktAsset pAsset;
    double OrviAmount = 0;
    bool bRevival_Profit = false;
    double MY_BET_CHIP = 0;
    int ADMIN_TRIPLE_NO = 0;
    std::vector<pktRoom> m_pRoomList;
    // The room at ROOM_ID of Global; throws when ROOM_ID does not point into the list.
    pktRoom& pROOM();

    // Lotto and ranker.
    std::vector<LottoTicket> nLottosList;
    pktLotto_Brief LOTTO_INFO;
    std::optional<LocalTime> DT_LOTTO_ANNOUNCE;
    pktRanker_Brief RANKER_INFO;
    std::optional<LocalTime> DT_RANKER_ANNOUNCE;
    // One entry per ranker kind, index kind - 1; read with at(), since only a login fills it.
    std::vector<pktRankLive> pRankerLives;
    bool m_bRankerAutoReset = false;
    bool m_bRankerAutoStop = false;
    pktTodayInfoAck pTodayInfo;

    // Gifts, shop, inventory, friends and caches; maps list in arrival order.
    int nGiftNewCnt = 0;
    bool IS_GIFT_REQUEST_NEED = true;
    OrderedMap<int, pktGift> mapGift;              // by gift serial
    OrderedMap<int, pktItem> mapShop;              // by item number
    OrderedMap<int, pktItem> mapInven;             // by item serial
    OrderedMap<std::string, pktFriend> mapFriends; // by name
    std::vector<pktSendChip> m_pSendChipList;
    std::map<PeriodType, pktJackpotRankAck> m_mapJackpotRank;
    std::array<std::vector<pktLottoRank>, 2> m_mapLottoRank;

    void Awake() override;
    void OnDestroy() override;

    // Names and links.
    static std::string GetShortName(std::string_view name);
    static std::string ParseReferrer(std::string_view url);
    // This device's identifier (made once and kept).
    static std::string DEVICE_UID();

    // Player and login.
    std::string GetAdminAccount() const;
    void ClearPendingReferrer();
    void ClearDatas();

    // Rooms.
    void SetRoomInfo(const std::vector<pktRoomInfo>& infos);
    void SetRoomData(const std::vector<pktRoom>& rooms);
    bool IsRoomFull(int index) const;
    bool ValidRoom(RoomType type) const;
    int GetLoginRoomNo() const;

    // Lotto and ranker.
    void SetLottoInfo(const pktLotto_Brief& brief);
    void SetRankerInfo(const pktRanker_Brief& brief);
    void SetLottoPaperList(const std::vector<std::string>& texts);
    void AddLottoPaper(std::string_view text);
    void ClearLottoPaperList() { nLottosList.clear(); }
    bool ValidRankerScore(int kind, int score) const;
    bool ValidMyRankerScore(int kind) const;
    bool ValidMyRankerStage(int kind) const;
    bool IsChekRankerAutoReset() const;
    bool IsChekRankerAutoStop() const { return bRevival_Profit && m_bRankerAutoStop; }

    // Gifts.
    void UpdateGiftNew(int count);

    // Shop and inventory.
    void SetShopItem(const std::optional<std::vector<int>>& itemNumbers);
    void SetInven(const std::vector<pktItem>& items);
    void UpdateInven(const pktItem& item);
    void RemoveItem(int serial) { mapInven.erase(serial); }
    bool IsItemUsable(const pktItem&) const { return true; }
    std::string GetItemCountStr(int key) const;

    // Ranking caches.
    void CheckJackpotRank(std::int64_t prize);
    bool IsNeedDownLoad_JackpotRank(PeriodType period) const;

private:
    void SetPendingReferrerFromLink(const std::string& url);

    int m_deepLinkListener = 0;
};
