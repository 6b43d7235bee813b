#pragma once
// ServerList: how much of a list the server sends becomes widgets. The server may send any number
// of tables, board rows, buyers, history rounds, gifts, friends or items, and every entry shown is
// a card or a row of widgets (a room card with its road-map cells is about a megabyte), so each
// list that is drawn as cards or rows shows at most kMaxRows entries, the first ones in the
// server's order. A cut is logged, naming the list, each time a list is drawn past the cap.
#include <cstddef>
#include <string_view>

namespace ServerList {

inline constexpr std::size_t kMaxRows = 100;

// How many of `count` entries of the list `what` are drawn (logs the cut).
std::size_t Shown(std::size_t count, std::string_view what);

} // namespace ServerList
