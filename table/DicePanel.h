#pragma once
// The dice tray: StartDice reads the server's dice-rand text (the tray's yaw, then the drop
// height of each die), shows the tray and throws the three dice (DiceControl) to the server's
// faces; Close hides the tray with the dice.
//
// The component sits on the tray's root ("Upper/DiceRoot"); below it, objTray ("Tray") holds the
// physics stage with the tray, the camera and the turning node transRotate ("Tray/Rotate"), under
// which each die "Holder_{i}/Dice" hangs from its holder; view ("Render/View") is the 3D view
// showing the tray, given its camera and stage here. A throw whose faces are not 1 to 6 or whose
// dice-rand text is malformed is logged and shown with the dice at rest (no physics, no trace).
//
// The last throw asked for and the numbers of throws and closes are kept for the tests.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class DiceControl;
namespace engine {
class View3D;
}

class DicePanel : public engine::Component {
public:
    struct Throw {
        std::array<int, 3> nValues{0, 0, 0};
        std::string szDiceRand;
        bool bDouble = false;
    };
    // The dice-rand text read: the tray's yaw in degrees and the three drop heights.
    struct DiceRand {
        int nAngle = 0;
        std::array<int, 3> nHeights{0, 0, 0};
    };

    engine::Handle<engine::GameObject> objTray;
    engine::Handle<engine::GameObject> transRotate;
    std::array<engine::Handle<DiceControl>, 3> m_Dices;
    engine::Handle<engine::View3D> view;

    // At least four comma-separated integers (parts beyond the fourth are ignored); none otherwise.
    static std::optional<DiceRand> ParseDiceRand(const std::string& szDiceRand);

    // Shows the tray and throws; bDouble gives the dice the look of a round with an event block.
    void StartDice(const std::array<int, 3>& values, const std::string& szDiceRand, bool bDouble);
    // Hides the tray object; the dice go with it. A die not yet at rest is frozen where it is,
    // unjudged (DiceControl::Abandon).
    void Close();
    // Stops the throw in progress without hiding the tray: every die not yet at rest is frozen
    // where it is, unjudged. For a table left or re-entered during the throw.
    void AbandonThrow();
    // A self-test: a thousand throws of 4, 5 and 6, each judged 4 s later; a die left on another
    // face is written to the console (">> False : {index}").
    engine::Routine coTest();

    const Throw& lastThrow() const { return m_Last; }
    int throwCount() const { return m_nThrows; }
    int closeCount() const { return m_nCloses; }

    void Awake() override;

private:
    Throw m_Last;
    int m_nThrows = 0;
    int m_nCloses = 0;
};
