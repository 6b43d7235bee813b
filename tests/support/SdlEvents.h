#pragma once
// Real SDL input for tests: the video subsystem on the dummy driver (no window, no display), and
// key events pushed into SDL's own queue, so a test goes through the same pump as the program.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

class DummyVideo {
public:
    DummyVideo() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        EXPECT_TRUE(m_ok) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~DummyVideo() {
        if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;

private:
    bool m_ok = false;
};

// A key press (repeat: an auto-repeat of a held key) or release.
inline void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

} // namespace testing_support
