#pragma once
// The emulator's reading of a request text, apart from what it answers: the envelope (bounded
// JSON, an object), its "Cmd" (the key in any letter case, a text) and the request record of the
// command. ServerManager::Parse routes with it; the fuzz target reads with it alone.
#include <optional>
#include <string>
#include <string_view>

#include "wire/Record.h"

struct EmulRequest {
    wire::Json envelope;
    std::string cmd;
};

// Nothing when the text is not a JSON object with a text "Cmd" (or nests too deep).
std::optional<EmulRequest> ReadEmulRequest(std::string_view text);

// The request record from the envelope's "Data" (the key in any letter case); a missing "Data"
// leaves the record as constructed. Throws wire::RecordError when "Data" does not fit.
template <class Request> Request ReadEmulRequestRecord(const wire::Json& envelope) {
    Request request{};
    if (const wire::Json* data = wire::FindKey(envelope, "data")) wire::FromJson(*data, request, "Data");
    return request;
}
