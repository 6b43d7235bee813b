/*
 * Serves typed reads from m_values and tells subscribers when a fetch is done. Without an
 * installed provider, Current gives a plain one whose steps succeed and whose fetches complete
 * without bringing any values. Its completions go through Later, so in a running world the caller
 * has its tag before the event names it.
 */
#include "platform/device/RemoteConfig.h"

#include <charconv>

#include "platform/core/World.h"

namespace engine {
namespace {

RemoteConfig*& Installed() {
    static RemoteConfig* provider = nullptr;
    return provider;
}

} // namespace

RemoteConfig& RemoteConfig::Current() {
    static RemoteConfig noService;
    RemoteConfig* provider = Installed();
    return provider ? *provider : noService;
}

void RemoteConfig::Later(std::function<void()> action) {
    World* world = World::Current();
    if (!world) {
        action();
        return;
    }
    // The delayed action may hold a bare `this`, so it runs only while m_alive still exists.
    world->delays().After(0, 0.0, [alive = std::weak_ptr<int>(m_alive), action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

void RemoteConfig::Initialize(Done done) {
    Later([done = std::move(done)] { done({}); });
}

void RemoteConfig::SignInAnonymously(Done done) {
    Later([done = std::move(done)] { done({}); });
}

int RemoteConfig::SubscribeFetchCompleted(FetchCompleted handler) {
    m_subscribers.emplace(++m_lastSubscription, std::move(handler));
    return m_lastSubscription;
}

void RemoteConfig::UnsubscribeFetchCompleted(int id) {
    m_subscribers.erase(id);
}

std::uint64_t RemoteConfig::Fetch(const ConfigFetchRequest&) {
    const std::uint64_t tag = NextTag();
    Later([this, tag] { Complete(tag, ConfigOrigin::Default); });
    return tag;
}

void RemoteConfig::Complete(std::uint64_t tag, ConfigOrigin origin) {
    // A handler may unsubscribe itself or another while the event runs.
    const auto subscribers = m_subscribers;
    // The copy keeps the loop valid, and the lookup skips a handler that an earlier one removed;
    // one added meanwhile waits for the next event.
    for (const auto& [id, handler] : subscribers)
        if (m_subscribers.count(id)) handler(tag, origin);
}

std::int64_t RemoteConfig::GetInt(std::string_view key, std::int64_t defaultValue) const {
    auto it = m_values.find(std::string(key));
    if (it == m_values.end()) return defaultValue;
    if (it->is_number_integer()) {
        // 9223372036854775808 is one above the signed range and would turn negative, so it gives
        // the default.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return defaultValue;
        return it->get<std::int64_t>();
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: "42" gives 42, while "42x", "+42", an empty text or
        // one out of range gives the default.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    return defaultValue;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(std::string(key));
    // No conversion here: a stored number 5 reads as the default.
    if (it == m_values.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

CurrentRemoteConfigScope::CurrentRemoteConfigScope(RemoteConfig& provider) : m_previous(Installed()) {
    Installed() = &provider;
}

CurrentRemoteConfigScope::~CurrentRemoteConfigScope() {
    Installed() = m_previous;
}

} // namespace engine
