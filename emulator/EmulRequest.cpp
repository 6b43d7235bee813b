/*
 * Turns a request text into its parsed envelope and a copy of the command, taken before the
 * envelope is moved, or nothing when a check fails.
 */
#include "emulator/EmulRequest.h"

#include "platform/core/Json.h"

std::optional<EmulRequest> ReadEmulRequest(std::string_view text) {
    auto envelope = engine::TryParseJson<wire::Json>(text);
    if (!envelope || !envelope->is_object()) return std::nullopt;
    const wire::Json* cmd = wire::FindKey(*envelope, "Cmd");
    if (!cmd || !cmd->is_string()) return std::nullopt;
    EmulRequest request;
    request.cmd = cmd->get<std::string>();
    request.envelope = std::move(*envelope);
    return request;
}
