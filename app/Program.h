#pragma once
// The running program: the world, the data folder with its log and preferences, the scenes, and
// the frame loop. Headless runs step a virtual clock at 1/60 s per frame as fast as they can;
// runs with a window pace their frames on real time.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Options.h"
#include "app/Presentation.h"
#include "platform/core/World.h"
#include "platform/device/HttpRemoteConfig.h"
#include "platform/net/CurrentNet.h"
#include "platform/net/NetService.h"
#include "platform/prefs/PrefsStore.h"

// One frame of the run loop on the real clock, in seconds: the interval from the start of the
// frame before to this one's (what the player sees) and the work of this frame (its step, drawing
// and presenting included; the sleep before it left out).
struct FrameTiming {
    double interval = 0;
    double work = 0;
};

class Program {
public:
    explicit Program(AppOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs until the program quits or the asked-for seconds have passed; returns the exit code.
    int Run();

    // Called after each frame of Run with its timing (the windowed frame benchmark reads it).
    void SetFrameObserver(std::function<void(const FrameTiming&)> observer) {
        m_frameObserver = std::move(observer);
    }

    engine::World& world() { return *m_world; }
    engine::net::NetService& net() { return *m_net; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }

private:
    bool PrepareDataDir();
    bool RegisterScenes();

    AppOptions m_options;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::PrefsStore> m_prefs;
    std::unique_ptr<engine::CurrentPrefsScope> m_prefsScope;
    Presentation m_presentation;
    std::unique_ptr<engine::net::NetService> m_net;
    std::unique_ptr<engine::net::CurrentNetScope> m_netScope;
    // The remote configuration the version gate reads (over m_net, kept in the data folder).
    std::unique_ptr<engine::HttpRemoteConfig> m_remoteConfig;
    std::unique_ptr<engine::CurrentRemoteConfigScope> m_remoteConfigScope;
    std::unique_ptr<engine::World> m_world;
    std::function<void(const FrameTiming&)> m_frameObserver;
};
