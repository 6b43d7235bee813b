// The stores of waiting callbacks kept by command text.
#include <fmt/format.h>

#include "link/WebSocketManager.h"

namespace {

// A copy of the callback waiting under the command text, so that the call may store a newer one
// of the same command; throws HandlerFailure when none waits.
template <class Map> typename Map::mapped_type Waiting(const Map& map, std::string_view cmd) {
    auto it = map.find(cmd);
    if (it == map.end() || !it->second)
        throw HandlerFailure(fmt::format("no callback is waiting for \"{0}\"", cmd));
    return it->second;
}

} // namespace

void WebSocketManager::StoreCallback(std::string_view cmd, BoolCallback callback) {
    m_mapCallback.insert_or_assign(std::string(cmd), std::move(callback));
}

WebSocketManager::BoolCallback WebSocketManager::MapCallback(std::string_view cmd) const {
    return Waiting(m_mapCallback, cmd);
}

void WebSocketManager::StoreStringCallback(std::string_view cmd, StringCallback callback) {
    m_mapCbString.insert_or_assign(std::string(cmd), std::move(callback));
}

WebSocketManager::StringCallback WebSocketManager::StringCallbackOf(std::string_view cmd) const {
    return Waiting(m_mapCbString, cmd);
}
