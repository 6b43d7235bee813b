#pragma once
// The dice tray, as the round flow sees it: StartDice shows the tray and throws the three dice to
// the server's faces, Close hides the tray with the dice. This stand-in has no dice yet: it shows
// and hides the tray object (objTray, by default the child "Tray"; the component's own object
// may hold more than the tray, such as the dealer) and keeps the last throw, which tests read
// back. The physical dice come with the tray's own component.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class DicePanel : public engine::Component {
public:
    struct Throw {
        std::array<int, 3> nValues{0, 0, 0};
        std::string szDiceRand;
        bool bDouble = false;
    };

    engine::Handle<engine::GameObject> objTray;

    // Shows the tray and throws; bDouble gives the dice the look of a round with an event block.
    void StartDice(const std::array<int, 3>& values, const std::string& szDiceRand, bool bDouble);
    // Hides the tray object; the dice go with it.
    void Close();

    const Throw& lastThrow() const { return m_Last; }
    int throwCount() const { return m_nThrows; }
    int closeCount() const { return m_nCloses; }

    void Awake() override;

private:
    Throw m_Last;
    int m_nThrows = 0;
    int m_nCloses = 0;
};
