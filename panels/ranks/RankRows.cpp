/*
 * Caps a ranking's row count through ServerList, naming the list by its template.
 */
#include "panels/ranks/RankRows.h"

std::size_t RankRows::Shown(std::size_t count, const std::string& pfSlot) {
    return ServerList::Shown(count, "RankRows " + pfSlot);
}
