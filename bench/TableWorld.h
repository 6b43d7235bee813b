#pragma once
// The table world the frame benchmarks share: the program's table scene "Lobby" loaded from its
// description as the program opens it directly (the emulator on, its connect switch turned), on
// the virtual clock, with the random source seeded and the null renderer at the design size. The
// benchmarks differ only in what they do to the table once it is up.
#include <cstdlib>

#include "app/Scenes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetKinds.h"
#include "table/LobbyManager.h"

namespace bench {

// One frame of the program at 60 frames a second.
inline constexpr double kStep = 1.0 / 60.0;

// Keeps the program's log off the terminal while a benchmark runs, unless the environment
// variable named is set; the log goes to the terminal again afterwards.
class QuietLog {
public:
    explicit QuietLog(const char* showIfSet = nullptr) {
        engine::SetLogToStderr(showIfSet && std::getenv(showIfSet) != nullptr);
    }
    ~QuietLog() { engine::SetLogToStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

struct TableWorld {
    engine::PrefsStore prefs;
    engine::CurrentPrefsScope prefsScope{prefs};
    engine::World world{engine::Clock::Mode::Virtual};
    engine::NullRenderer renderer{1080, 1920};
    bool loaded = false;

    // draw: each frame also lays out and submits its drawing to the null renderer, as a windowed
    // frame does apart from the pixel filling; otherwise the frames are the headless program's.
    explicit TableWorld(bool draw) {
        world.MakeCurrent();
        world.random().Seed(42);
        auto& ui = engine::ui::UISystem::Of(world);
        ui.SetRenderer(&renderer);
        ui.drawEachFrame = draw;
        engine::ui::RegisterWidgetKinds();
        loaded = RegisterScenes(world, SceneOptions{}) && world.LoadSceneNow("Lobby");
    }

    void Frame() { world.Frame(kStep); }
    void Frames(int count) {
        for (int frame = 0; loaded && frame < count; ++frame)
            Frame();
    }

    // The player is at a table: the round has left its first state.
    static bool Seated() {
        const LobbyManager* lobby = LobbyManager::Find();
        return lobby && lobby->m_eStatus != PlayStatusType::T_Ready;
    }
    // Runs frames until the player is seated, for at most ten seconds; whether the player is.
    bool Seat() {
        for (int frame = 0; loaded && frame < 10 * 60 && !Seated(); ++frame)
            Frame();
        return Seated();
    }
};

} // namespace bench
