#pragma once
// The screen tour's eyes: at each screen state a play reaches, Look draws the frame, writes it as
// "<state>.png" into the tour's folder (TOLVANE_TOUR_DIR, or "tolvane-tour" under the temporary
// folder) with the lint's findings beside it in "<state>.txt", and fails the test for each finding
// that the reviewed allowance file (ScreenTourAllowances.txt beside the tests) does not list.
//
// An allowance line is "state ; finding ; reason", the first two as shell patterns ("*" for any
// text) matched against the state's name and the finding's key ("overlap: A | B"); '#' starts a
// comment. An entry without a reason is refused, and an entry naming one state (no pattern) that
// matched nothing when that state was looked at fails too, so an allowance does not outlive what
// it allowed.
#include <string>
#include <vector>

#include "platform/ui/ScreenCheck.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace e2e {

class ScreenTour {
public:
    explicit ScreenTour(engine::World& world);
    // Checks the allowances of the states looked at (see above).
    ~ScreenTour();
    ScreenTour(const ScreenTour&) = delete;
    ScreenTour& operator=(const ScreenTour&) = delete;

    engine::ui::ScreenCheck Look(const std::string& state);

    // The largest seen share of the widgets on the object and below it: how much of a figure made
    // of several pictures a player sees.
    static float SeenAny(const engine::ui::ScreenCheck& check, const engine::GameObject& object);

private:
    struct Allowance {
        std::string state, finding, reason;
        int line = 0;
        bool used = false;
    };
    engine::World& m_world;
    std::string m_dir;
    std::vector<Allowance> m_allowances;
    std::vector<std::string> m_states;
};

} // namespace e2e
