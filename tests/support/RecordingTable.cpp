/*
 * Keeps the table calls it receives as name and JSON pairs in one list, which the lookups then
 * search by name.
 */
#include "tests/support/RecordingTable.h"

#include "foundation/CommonManager.h"

namespace testing_support {

void RecordingTable::OnAckBettingBlock(const pktBettingAck& pkt, bool bSuccess) {
    wire::Json arg = wire::ToJson(pkt);
    arg["bSuccess"] = bSuccess;
    Keep({"OnAckBettingBlock", std::move(arg)});
}

void RecordingTable::Keep(Call call) {
    calls.push_back(std::move(call));
    // The call is stored first, so the callback already finds it through Count or Last.
    if (onCall) onCall(calls.back());
}

void RecordingTable::Awake() {
    // Each seam is registered under its own type, all with this one object, so their calls share
    // one order.
    RegisterShellHook<TableRound>(this);
    RegisterShellHook<TableBets>(this);
    RegisterShellHook<TableHub>(this);
    RegisterShellHook<TableChat>(this);
    RegisterShellHook<TableShows>(this);
}

std::vector<std::string> RecordingTable::Names() const {
    std::vector<std::string> names;
    for (const Call& call : calls)
        names.push_back(call.name);
    return names;
}

int RecordingTable::Count(std::string_view name) const {
    int count = 0;
    for (const Call& call : calls)
        if (call.name == name) ++count;
    return count;
}

const RecordingTable::Call& RecordingTable::Last(std::string_view name) const {
    // Searching from the end finds the latest call. The reference points into the list, so copy it
    // before more calls arrive.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return *it;
    throw std::runtime_error("the table was never called with " + std::string(name));
}

} // namespace testing_support
