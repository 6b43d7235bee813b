/*
 * Feeds SDL key events through the real event queue and checks in which frames the UI reports a
 * key as down. PushKey queues the events of one frame, tw.Frames lets the UI system pump them, and
 * GetKeyDown is read before the next frame replaces the state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.h"
#include "tests/support/SdlEvents.h"

using engine::ui::Key;
using testing_support::PushKey;

namespace {

struct Press {
    Uint32 type;
    SDL_Keycode key;
    bool repeat = false;
};

class SdlKeys : public UiFixture {
protected:
    // Pumping has to be on before the first frame, or the queued events would not reach the UI.
    SdlKeys() { ui.pumpSdlEvents = true; }
    testing_support::DummyVideo video;
};

// Each case: the events of each frame, and the frames in which the key reads as down.
TEST_F(SdlKeys, BackKeyComesOnceOnItsReleaseAndEditingKeysRepeat) {
    struct Case {
        const char* name;
        Key key;
        std::vector<std::vector<Press>> frames;
        // Frame numbers count from 0 within the case.
        std::vector<int> downIn;
    };
    // Twenty repeats within one frame; none of them may count as a press of Escape.
    const std::vector<Press> held(20, Press{SDL_KEYDOWN, SDLK_ESCAPE, true});
    const Case cases[] = {
        {"Escape held, then released",
         Key::Escape,
         {{{SDL_KEYDOWN, SDLK_ESCAPE}}, held, held, {{SDL_KEYUP, SDLK_ESCAPE}}, {}},
         {3}},
        {"Android back key", Key::Escape, {{{SDL_KEYDOWN, SDLK_AC_BACK}}, {{SDL_KEYUP, SDLK_AC_BACK}}}, {1}},
        {"two taps",
         Key::Escape,
         {{{SDL_KEYDOWN, SDLK_ESCAPE}, {SDL_KEYUP, SDLK_ESCAPE}},
          {},
          {{SDL_KEYDOWN, SDLK_ESCAPE}, {SDL_KEYUP, SDLK_ESCAPE}}},
         {0, 2}},
        {"Backspace held",
         Key::Backspace,
         {{{SDL_KEYDOWN, SDLK_BACKSPACE}},
          {{SDL_KEYDOWN, SDLK_BACKSPACE, true}},
          {{SDL_KEYUP, SDLK_BACKSPACE}}},
         {0, 1}},
    };
    // The cases share one UI system, so each ends with its key released and leaves nothing held
    // for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> downIn;
        for (int frame = 0; frame < static_cast<int>(c.frames.size()); ++frame) {
            for (const Press& p : c.frames[frame])
                PushKey(p.type, p.key, p.repeat);
            tw.Frames(1);
            if (ui.GetKeyDown(c.key)) downIn.push_back(frame);
        }
        EXPECT_EQ(downIn, c.downIn);
    }
}

} // namespace
