#pragma once
// Friends, user search, chip sending and the mentor.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"

// "FriendList" request.
struct pktFriendListReq {
    WIRE_RECORD(pktFriendListReq)
};

// szLastLogout is UTC; a text shorter than five characters means on line. eType 2 marks the mentor.
struct pktFriend {
    std::string szName;
    std::string szLastLogout;
    int eType = 0;
    WIRE_RECORD(pktFriend, WIRE_FIELD(szName), WIRE_FIELD(szLastLogout), WIRE_FIELD(eType))
};

struct pktFriendListAck {
    int nInviteCnt = 0;
    int nRewardChip = 0;
    std::optional<std::vector<pktFriend>> pFriends;
    WIRE_RECORD(pktFriendListAck, WIRE_FIELD(nInviteCnt), WIRE_FIELD(nRewardChip), WIRE_FIELD(pFriends))
};

// "SearchUser" request; the reply's "Data" is not read.
struct pktSearchUserReq {
    std::string szName;
    WIRE_RECORD(pktSearchUserReq, WIRE_FIELD(szName))
};

// "SendChip" request.
struct pktSendChipReq {
    std::string szName;
    int nChip = 0;
    WIRE_RECORD(pktSendChipReq, WIRE_FIELD(szName), WIRE_FIELD(nChip))
};

// nMyChip has no value when the reply leaves the key out (a refusal may): the chips stay as they
// are then.
struct pktSendChipAck {
    std::optional<int> nMyChip;
    WIRE_RECORD(pktSendChipAck, WIRE_FIELD(nMyChip))
};

// "SendChipLog" request.
struct pktSendChipLogReq {
    int nCount = 0;
    WIRE_RECORD(pktSendChipLogReq, WIRE_FIELD(nCount))
};

// One sending.
struct pktSendChip {
    std::string szName;
    std::string szDate;
    int nChip = 0;
    WIRE_RECORD(pktSendChip, WIRE_FIELD(szName), WIRE_FIELD(szDate), WIRE_FIELD(nChip))
};

struct pktSendChipLogAck {
    std::optional<std::vector<pktSendChip>> pLogs;
    WIRE_RECORD(pktSendChipLogAck, WIRE_FIELD(pLogs))
};

// "MentorSet" request; the reply's "Data" is not read.
struct pktMentorSetReq {
    std::string szMentorName;
    WIRE_RECORD(pktMentorSetReq, WIRE_FIELD(szMentorName))
};
