#pragma once
// The message envelope and the envelope records.
//
// Outgoing, every request is {"Cmd":..., "Data":{...}} (pktReq2). Incoming, a message carries
// "Cmd", an optional "Data" and an optional "szError"; a handler sees it as pAck<T>.
//
// Handler failures: a handler that needs something the message lacks (its "Data", a nested
// record, an element at an index, the waiting callback) reaches it through the checked accessors
// below, which throw HandlerFailure; WebParser's per-message guard logs it and ends that handler.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Json.h"
#include "wire/Record.h"

class HandlerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record column "-": no "Data" travels (a push has no request record, a send-only command no
// reply record).
struct NoRecord {
    static constexpr std::string_view kRecordName = "NoRecord";
};

// A reply whose "Data" is never read; only the envelope's success and error count.
struct AnyRecord {
    static constexpr std::string_view kRecordName = "AnyRecord";
};

// The outgoing envelope: exactly "Cmd" and "Data", in that order.
struct pktReq2 {
    std::string Cmd;
    wire::Json Data = wire::Json::object();
    WIRE_RECORD(pktReq2, WIRE_FIELD(Cmd), WIRE_FIELD(Data))
};

// A reply, push or broadcast as a handler sees it. bSuccess is true when "szError" is missing,
// null or empty; Data is empty when "Data" is missing, null or an empty text, and is read even
// from a failure reply.
template <class T> struct pAck {
    bool bSuccess = true;
    std::optional<std::string> szError;
    std::optional<T> Data;

    // The error text, empty on success.
    std::string_view Error() const { return szError ? std::string_view(*szError) : std::string_view(); }
    // The record; throws HandlerFailure when the message carried none.
    const T& Record() const {
        if (!Data) throw HandlerFailure("the message has no \"Data\"");
        return *Data;
    }
};

// Reads the envelope of a message for a handler of T. Throws wire::RecordError when "Data" does
// not fit T.
template <class T> pAck<T> ReadAck(const wire::Json& envelope) {
    pAck<T> ack;
    // A number or flag reads as its text; an object or array only by its type and size, since
    // the text may reach the log and the screen.
    if (auto it = envelope.find("szError"); it != envelope.end() && !it->is_null())
        ack.szError = it->is_string()       ? it->template get<std::string>()
                      : it->is_structured() ? engine::DescribeJson(*it)
                                            : wire::Dump(*it);
    ack.bSuccess = !ack.szError || ack.szError->empty();
    if constexpr (!std::is_same_v<T, NoRecord> && !std::is_same_v<T, AnyRecord>) {
        auto it = envelope.find("Data");
        const bool empty = it == envelope.end() || it->is_null() ||
                           (it->is_string() && it->template get_ref<const std::string&>().empty());
        if (!empty) {
            ack.Data.emplace();
            wire::FromJson(*it, *ack.Data, "Data");
        }
    }
    return ack;
}

// The action envelope: the reply record of "RankerReset" and the emulator's reading of requests.
// pktPack<> has no data member.
template <class T = void> struct pktPack {
    std::string action;
    int result = 1;
    std::string message;
    std::optional<T> data;
    WIRE_RECORD(pktPack, WIRE_FIELD(action), WIRE_FIELD(result), WIRE_FIELD(message), WIRE_FIELD(data))
};

template <> struct pktPack<void> {
    std::string action;
    int result = 1;
    std::string message;
    WIRE_RECORD(pktPack, WIRE_FIELD(action), WIRE_FIELD(result), WIRE_FIELD(message))
};

namespace wire {
template <class T> struct RecordNameOf<pktPack<T>> {
    static std::string Get() { return "pktPack<" + RecordName<T>() + ">"; }
};
template <> struct RecordNameOf<pktPack<void>> {
    static std::string Get() { return "pktPack"; }
};
} // namespace wire

// The request record of "UserNftItemList", sent with both members null.
struct pktReq {
    std::optional<std::string> action;
    wire::Json data;
    WIRE_RECORD(pktReq, WIRE_FIELD(action), WIRE_FIELD(data))
};

// Checked access for handlers: each throws HandlerFailure naming `what` when the value is absent.
template <class T> const T& Need(const std::optional<T>& value, std::string_view what) {
    if (!value) throw HandlerFailure(std::string(what) + " is missing");
    return *value;
}

template <class T> const T& NeedAt(const std::vector<T>& values, std::size_t index, std::string_view what) {
    if (index >= values.size())
        throw HandlerFailure(std::string(what) + "[" + std::to_string(index) + "] is out of range (size " +
                             std::to_string(values.size()) + ")");
    return values[index];
}

// A copy of a stored callback, safe to call even if the call replaces the stored one.
template <class R, class... Args>
std::function<R(Args...)> Need(const std::function<R(Args...)>& callback, std::string_view what) {
    if (!callback) throw HandlerFailure(std::string(what) + " has no waiting callback");
    return callback;
}

// Chips are 64-bit inside the client and 32-bit in the records: an amount that does not fit the
// wire's field has no value here, and its request is not sent.
inline std::optional<int> ToWireChips(std::int64_t chips) {
    if (chips < std::numeric_limits<int>::min() || chips > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(chips);
}
