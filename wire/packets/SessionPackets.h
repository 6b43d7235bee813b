#pragma once
// Token, login and QR login records, and the kick-out push.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"
#include "wire/packets/AssetPackets.h"
#include "wire/packets/ItemPackets.h"
#include "wire/packets/RoomPackets.h"
#include "wire/packets/WireEnums.h"

// "GetTokenTelegram" request: the Telegram launch data of the session.
struct pktGetTokenWithTelegramReq {
    std::string initData;
    WIRE_RECORD(pktGetTokenWithTelegramReq, WIRE_FIELD(initData))
};

// Only accessToken, the session token, is used.
struct pktGetTokenWithTelegramAck {
    std::string accessToken;
    int accessExpire = 60;
    std::string refreshToken;
    int refreshExpire = 10840;
    WIRE_RECORD(pktGetTokenWithTelegramAck, WIRE_FIELD(accessToken), WIRE_FIELD(accessExpire),
                WIRE_FIELD(refreshToken), WIRE_FIELD(refreshExpire))
};

// "GetTokenEmail" request.
struct pktGetTokenWithEmailReq {
    std::string szEmail;
    WIRE_RECORD(pktGetTokenWithEmailReq, WIRE_FIELD(szEmail))
};

struct pktGetTokenWithEmailAck {
    std::string szAccessToken;
    std::string szNickname;
    std::string szRefreshToken;
    int nAccessExpire = 60;
    int nRefreshExpire = 10840;
    WIRE_RECORD(pktGetTokenWithEmailAck, WIRE_FIELD(szAccessToken), WIRE_FIELD(szNickname),
                WIRE_FIELD(szRefreshToken), WIRE_FIELD(nAccessExpire), WIRE_FIELD(nRefreshExpire))
};

// "GuestIn" request; ePlatform is the client platform code.
struct pktGuestInReq {
    int nPacketVer = kPacketVersion;
    std::string szDeviceId;
    int ePlatform = 0;
    WIRE_RECORD(pktGuestInReq, WIRE_FIELD(nPacketVer), WIRE_FIELD(szDeviceId), WIRE_FIELD(ePlatform))
};

struct pktGuestInAck {
    std::vector<pktRoomInfo> pRooms;
    WIRE_RECORD(pktGuestInAck, WIRE_FIELD(pRooms))
};

// "LoginToken" and "AdminLogin" request. The sender puts the session token in szToken. szReferrer
// is an empty text for a token login without referral code and stays null for "AdminLogin".
struct pktLoginTokenReq {
    int nPacketVer = kPacketVersion;
    int ePlatform = 0;
    std::string szToken;
    std::optional<std::string> szReferrer;
    WIRE_RECORD(pktLoginTokenReq, WIRE_FIELD(nPacketVer), WIRE_FIELD(ePlatform), WIRE_FIELD(szToken),
                WIRE_FIELD(szReferrer))
};

// Reply of both logins. eUserType is a UserType value; the lotto tickets and the inventory are
// applied only when present.
struct pktLoginAck {
    std::string szNickname;
    int eUserType = 0;
    std::optional<pktAsset> pAsset;
    int nTotalProfit = 0;
    std::optional<std::vector<std::string>> szLottosList;
    std::vector<pktRankLive> pRankLives;
    std::vector<pktRoomInfo> pRooms;
    std::vector<int> nShopItems;
    std::optional<std::vector<pktItem>> pInvens;
    // A reply without these leaves no value, which is not the empty text (an empty mentor means
    // "none yet" and offers the mentor dialog).
    std::optional<std::string> szReferralCode;
    std::optional<std::string> szMentorName;
    WIRE_RECORD(pktLoginAck, WIRE_FIELD(szNickname), WIRE_FIELD(eUserType), WIRE_FIELD(pAsset),
                WIRE_FIELD(nTotalProfit), WIRE_FIELD(szLottosList), WIRE_FIELD(pRankLives),
                WIRE_FIELD(pRooms), WIRE_FIELD(nShopItems), WIRE_FIELD(pInvens), WIRE_FIELD(szReferralCode),
                WIRE_FIELD(szMentorName))
};

// "GetQid" request.
struct pktGetQidReq {
    WIRE_RECORD(pktGetQidReq)
};

// The QR login session identifier.
struct pktGetQidAck {
    std::string szQid;
    WIRE_RECORD(pktGetQidAck, WIRE_FIELD(szQid))
};

// "QrPolling" request.
struct pktQrPollingReq {
    std::string szQid;
    WIRE_RECORD(pktQrPollingReq, WIRE_FIELD(szQid))
};

// The session token once the companion app has confirmed; empty until then.
struct pktQrPollingAck {
    std::string szToken;
    WIRE_RECORD(pktQrPollingAck, WIRE_FIELD(szToken))
};

// "KickOut" push: the reason shown to the player.
struct pktKickOut {
    std::string szMsg;
    WIRE_RECORD(pktKickOut, WIRE_FIELD(szMsg))
};
