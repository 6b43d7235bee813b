#pragma once
// A configuration service the test answers by hand: it records every step and fetch, and a fetch
// is answered only when the test calls Answer (in a later frame, as the real service does).
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/RemoteConfig.h"

namespace gate_testing {

class FakeRemoteConfig : public engine::RemoteConfig {
public:
    struct SentFetch {
        std::uint64_t tag;
        std::optional<std::vector<std::string>> keys;
    };

    bool internet = true;
    bool signedIn = false;
    std::string initError;
    std::string signInError;
    std::string fetchError; // thrown by Fetch when set
    std::vector<std::string> steps;
    std::deque<SentFetch> sent; // fetches not answered yet, oldest first
    int fetches = 0;

    bool InternetReachable() override { return internet; }
    void Initialize(Done done) override {
        steps.push_back("init");
        Later([this, done = std::move(done)] { done(initError); });
    }
    bool IsSignedIn() const override { return signedIn; }
    void SignInAnonymously(Done done) override {
        steps.push_back("sign-in");
        Later([this, done = std::move(done)] {
            if (signInError.empty()) signedIn = true;
            done(signInError);
        });
    }
    std::uint64_t Fetch(const engine::ConfigFetchRequest& request) override {
        if (!fetchError.empty()) throw std::runtime_error(fetchError);
        ++fetches;
        const std::uint64_t tag = NextTag();
        sent.push_back({tag, request.keys});
        return tag;
    }

    // The values a remote answer brings (every key replaced).
    void Serve(nlohmann::ordered_json values) { m_served = std::move(values); }

    // Answers the fetch of `tag` (the oldest open one when 0) with `origin`; remote answers bring
    // the served values (only the requested keys of a filtered fetch).
    void Answer(engine::ConfigOrigin origin, std::uint64_t tag = 0) {
        auto it = sent.begin();
        if (tag)
            while (it != sent.end() && it->tag != tag)
                ++it;
        if (it == sent.end()) throw std::logic_error("no such open fetch");
        const SentFetch fetch = *it;
        sent.erase(it);
        if (origin == engine::ConfigOrigin::Remote) {
            if (!fetch.keys) m_values = nlohmann::ordered_json::object();
            for (const auto& [key, value] : m_served.items())
                if (!fetch.keys ||
                    std::find(fetch.keys->begin(), fetch.keys->end(), key) != fetch.keys->end())
                    m_values[key] = value;
        }
        Complete(fetch.tag, origin);
    }

private:
    nlohmann::ordered_json m_served = nlohmann::ordered_json::object();
};

} // namespace gate_testing
