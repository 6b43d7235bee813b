/*
 * Expands LINK_COMMANDS into a constant table, so the returned span and row pointers stay valid
 * for the whole run. FindCommand scans it in order for an exact, case-sensitive match.
 */
#include "link/Commands.h"

namespace {

constexpr CommandInfo kCatalogue[] = {
#define LINK_COMMAND_ROW(Constant, Text, Kind, Req, Rep, Life, Args)                                         \
    {Text, #Constant, CommandKind::Kind, #Req, #Rep, CallbackLife::Life},
    LINK_COMMANDS(LINK_COMMAND_ROW)
#undef LINK_COMMAND_ROW
};

} // namespace

std::span<const CommandInfo> CommandCatalogue() {
    return kCatalogue;
}

const CommandInfo* FindCommand(std::string_view name) {
    for (const CommandInfo& row : kCatalogue)
        if (row.name == name) return &row;
    return nullptr;
}
