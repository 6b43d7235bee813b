#pragma once
// Operator records: the point grant, operator commands and the emulator's stop switch.
#include <string>

#include "wire/Record.h"

// "GetPoint" request. The event code is an installation setting; kDefaultEventCode is the value
// the client has always sent, used when no setting overrides it.
struct pktAdminGetPointReq {
    static constexpr const char* kSettingName = "adminEventCode";
    static constexpr const char* kDefaultEventCode = "qnmf-TxcBslwkOnnlr";

    std::string eventCode = kDefaultEventCode;
    WIRE_RECORD(pktAdminGetPointReq, WIRE_FIELD(eventCode))
};

struct pktAdminGetPointAck {
    std::string eventCode;
    WIRE_RECORD(pktAdminGetPointAck, WIRE_FIELD(eventCode))
};

// "AdminCheat" request: the operator command text.
struct pktAdminCheatReq {
    std::string szCheat;
    WIRE_RECORD(pktAdminCheatReq, WIRE_FIELD(szCheat))
};

// The command's result text.
struct pktAdminCheat2Ack {
    std::string szResult;
    WIRE_RECORD(pktAdminCheat2Ack, WIRE_FIELD(szResult))
};

// The emulator's stop switch; no command carries it.
struct pktAdminStopReq {
    bool bStop = false;
    WIRE_RECORD(pktAdminStopReq, WIRE_FIELD(bStop))
};
