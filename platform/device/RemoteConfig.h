#pragma once
// The remote key-value configuration service as the client uses it: a reachability test, an
// asynchronous initialisation and anonymous sign-in, a fetch whose answer comes back through the
// fetch-completed event with its origin, and typed reads of the fetched values by key.
//
// Every fetch gets a tag, and its answer carries that tag, so a caller with several requests in
// flight knows which one an answer belongs to. Answers and the completions of the asynchronous
// steps never run inside the call that asked for them: they come from a later frame (the
// network poll, or the world's delays for answers known at once), on the main thread.
//
// The base class is the "no service" provider: no internet, and every fetch answered with the
// built-in defaults (origin Default). One provider is current at a time (Current()); the program
// installs the HTTP one (HttpRemoteConfig), tests a fake, each with CurrentRemoteConfigScope.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the values of an answer come from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigFetchRequest {
    // Sent with every fetch; the HTTP provider has no use for them (both stay empty).
    nlohmann::ordered_json userAttributes = nlohmann::ordered_json::object();
    nlohmann::ordered_json appAttributes = nlohmann::ordered_json::object();
    // Only these keys are wanted; the other values stay as they were. None: every key.
    std::optional<std::vector<std::string>> keys;
};

class RemoteConfig {
public:
    // Completion of an asynchronous step: an empty text on success, else what failed.
    using Done = std::function<void(const std::string& error)>;
    using FetchCompleted = std::function<void(std::uint64_t tag, ConfigOrigin origin)>;

    virtual ~RemoteConfig() = default;

    static RemoteConfig& Current();

    virtual bool InternetReachable() { return false; }
    virtual void Initialize(Done done);
    virtual bool IsSignedIn() const { return true; }
    virtual void SignInAnonymously(Done done);

    // Returns an id for Unsubscribe (never 0).
    int SubscribeFetchCompleted(FetchCompleted handler);
    void UnsubscribeFetchCompleted(int id);

    // Starts a fetch and returns its tag (never 0); the answer follows through the event. Throws
    // std::runtime_error when the request cannot even be made.
    virtual std::uint64_t Fetch(const ConfigFetchRequest& request);

    // The fetched value of `key`, or the default when it is missing or of another kind. An
    // integer may also be given as a text of decimal digits (services often keep texts only).
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

protected:
    std::uint64_t NextTag() { return ++m_lastTag; }
    // Runs `action` in a later frame of the current world (now, when no world runs), unless this
    // provider is gone by then.
    void Later(std::function<void()> action);
    // Raises the fetch-completed event.
    void Complete(std::uint64_t tag, ConfigOrigin origin);

    // What the reads see: a JSON object.
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::uint64_t m_lastTag = 0;
    int m_lastSubscription = 0;
    std::map<int, FetchCompleted> m_subscribers;
};

// Makes a provider the current one while the scope lives; the previous one comes back after.
class CurrentRemoteConfigScope {
public:
    explicit CurrentRemoteConfigScope(RemoteConfig& provider);
    ~CurrentRemoteConfigScope();
    CurrentRemoteConfigScope(const CurrentRemoteConfigScope&) = delete;
    CurrentRemoteConfigScope& operator=(const CurrentRemoteConfigScope&) = delete;

private:
    RemoteConfig* m_previous;
};

} // namespace engine
