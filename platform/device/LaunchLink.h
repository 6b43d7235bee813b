#pragma once
// The link that launched the program, standing in for a phone's deep link: the program's
// "--launch-url" option sets it; otherwise it is read once from the environment variable
// TOLVANE_LAUNCH_URL; without either it is empty. When the running program is opened again
// through a link (Activate), the link replaces the launch link and the activation listeners hear
// of it. Launch links carry referral codes and are never logged.
#include <functional>
#include <string>

namespace engine {

class LaunchLink {
public:
    static constexpr const char* kEnvironmentVariable = "TOLVANE_LAUNCH_URL";
    using Listener = std::function<void(const std::string& url)>;

    static std::string Get();
    static void Set(std::string url);

    // The program was opened again through `url`.
    static void Activate(std::string url);
    static int AddActivationListener(Listener listener);
    static void RemoveActivationListener(int id);

    // Forgets the set link, so the next Get reads the environment again (tests).
    static void Reset();
};

} // namespace engine
