/*
 * Holds the launch link and its listeners in one process-wide state: Get fills the link on demand,
 * Set and Activate overwrite it, and only Activate tells the listeners.
 */
#include "platform/device/LaunchLink.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct State {
    // No value means not looked up yet; an empty text means there is no link.
    std::optional<std::string> link;
    std::map<int, LaunchLink::Listener> listeners;
    int nextId = 1;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

std::string LaunchLink::Get() {
    State& s = Current();
    if (!s.link) {
        const char* fromEnvironment = std::getenv(kEnvironmentVariable);
        s.link = fromEnvironment ? std::string(fromEnvironment) : std::string();
    }
    return *s.link;
}

void LaunchLink::Set(std::string url) {
    Current().link = std::move(url);
}

void LaunchLink::Activate(std::string url) {
    State& s = Current();
    s.link = url;
    // Copied: a listener may remove itself while it runs.
    auto listeners = s.listeners;
    // A listener removed by an earlier one in this round is still called, as the loop runs over
    // the copy.
    for (auto& [id, listener] : listeners)
        listener(url);
}

int LaunchLink::AddActivationListener(Listener listener) {
    State& s = Current();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void LaunchLink::RemoveActivationListener(int id) {
    Current().listeners.erase(id);
}

void LaunchLink::Reset() {
    Current().link.reset();
}

} // namespace engine
