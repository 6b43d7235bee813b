#pragma once
// The enumerations whose values travel in record fields, always as their 32-bit integer. A value
// the client has no name for is read and kept as it came.

// Round phase of a table.
enum class PlayStatusType : int {
    Stop = 0,
    T_Ready = 1,
    S_Bet_Prolog = 2,
    S_Result = 3,
    S_Bet_User = 4,
    S_Bet_Epilogue = 5,
    S_Lotto = 11,
    S_Ranking = 12,
};

// Account kind; a value above 1000 is an operator account. Records carry it as a plain int.
enum class UserType : int {
    USER_NORMAL = 1,
    USER_BOT = 100,
    USER_GUEST = 999,
    USER_ADMIN_USER = 1001,
    USER_ADMIN = 1004,
    USER_ADMIN_SUPER = 1005,
};

// Chip tier of a table; pktRoomInfo::InitSet gives each its denominations.
enum class RoomType : int {
    Min_1_10_100 = 1,
    Min_10_100_1000 = 2,
};

// Origin of a mailbox gift.
enum class GiftType : int {
    Lost = 1,
    Ranker = 2,
    Attend = 3,
    Lotto_C = 4,
    Mission = 5,
    EventRank = 6,
    Mentor = 7,
    Mate = 8,
    Ton_C = 9,
    LuckyBag = 10,
    SYSTEM = 11,
    Welcome_C = 12,
    Invite_C = 13,
    SendChip_C = 14,
};

// Period of a ranking or report.
enum class PeriodType : int {
    Daily = 0,
    Monthly = 1,
    Annually = 2,
};

// Kind of an item of the item table (3 and 4 are not used).
enum class ItemType : int {
    Nft_Shop = 1,
    Nft_Seal = 2,
    ChipIn_Only = 5,
    ChipIn_Trade = 6,
    Trade_Only = 7,
    Chipbox = 8,
};

// Unit of an item's amount.
enum class ItemUnitType : int {
    Chip = 1,
    Count = 2,
    Period = 3,
};

// Where an item row is shown.
enum class ItemFromType : int {
    Shop = 11,
    Inven = 12,
};

// Declared with the records; nothing reads or writes it.
enum class LoginAck_Type : int {
    Success = 0,
    Create_Wallet = 1,
    Regist = 2,
    Token_Expired = 3,
    ConnectionFail = 4,
    Error = 5,
};

// The protocol version the login and room requests carry by default.
inline constexpr int kPacketVersion = 13;
