#pragma once
// A player's session at the program's own table: the default start (the table scene "Lobby" from
// its description, the emulator of the scene switched on and its connect switch turned by the
// program's start code) on the virtual clock, with a memory preference store and a seed. The
// player acts only through the pointer: presses, moves and releases at canvas points taken from
// the laid-out scene, as the widget system would receive them from a touch screen.
//
// Each frame ends with the observer's checks (TableSession::onFrame), so a fault is caught in the
// frame it appears.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/World.h"
#include "platform/net/NetService.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenRenderer.h"

class Block;
class LobbyManager;
class ServerManager;

namespace e2e {

class TableSession {
public:
    explicit TableSession(std::uint64_t seed);
    // A session whose preferences live in a file, as the program keeps them in its data folder:
    // read at the start, written when the session ends (a restart reads them back).
    TableSession(std::uint64_t seed, const std::filesystem::path& prefsFile);
    ~TableSession();
    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;

    // One frame of 1/60 s, then onFrame.
    void Frame();
    void Frames(int n);
    // Frames until the condition holds (checked before each frame) or the time runs out.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    double Now() const;

    // The pointer, in canvas units (origin at the centre, y up).
    void Press(glm::vec2 at);
    void Move(glm::vec2 to);
    void Release(glm::vec2 at);
    // A press and a release at one point, one frame apart, as a finger taps.
    void Tap(glm::vec2 at);
    // A press and a release within one frame: the quickest tap a finger makes.
    void Click(glm::vec2 at);
    // A press, a move in `steps` frames and a release at the end.
    void Drag(glm::vec2 from, glm::vec2 to, int steps);

    // The canvas centre of the widget on the object at `path` below "UI Root/Table" (its
    // rectangle as laid out now); the test fails when the object has no widget.
    glm::vec2 CentreOf(const std::string& path) const;
    engine::GameObject* Object(const std::string& path) const;

    // Draws the current frame with the offscreen renderer (540 x 960, the half-size window) and
    // writes it as PNG.
    bool Screenshot(const std::string& file);

    engine::World& world() { return *m_world; }
    LobbyManager* lobby() const;
    ServerManager* server() const;
    testing_support::LogCapture& log() { return m_log; }

    std::function<void()> onFrame;

private:
    void Start(std::uint64_t seed, engine::PrefsStore& prefs);

    testing_support::LogCapture m_log;
    engine::PrefsStore m_prefs;
    std::unique_ptr<engine::PrefsStore> m_filePrefs;
    std::unique_ptr<engine::CurrentPrefsScope> m_prefsScope;
    std::unique_ptr<testing_support::OffscreenRenderer> m_renderer;
    std::unique_ptr<engine::net::NetService> m_net;
    std::unique_ptr<engine::World> m_world;
    engine::ui::UISystem* m_ui = nullptr;
};

} // namespace e2e
