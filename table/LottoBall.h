#pragma once
// LottoBall: one numbered ball of the lotto machine (on a Box2D circle body under the machine's
// ball root) or a drawn ball copied into the row of drawn balls. Its number comes from the
// object's name, the part after the first '_' ("Ball_7" is ball 7); its colours come from the
// ball set the draw names: colour index = (number + set) mod 5, each index a background, a stripe
// colour and a number colour (white on red and blue, black on the others).
//
// ShowPanel owns the machine's balls and colours them at each draw; the dealer reads a ball's
// number and colour set when it picks the ball up.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

class LottoBall : public engine::Component {
public:
    static constexpr int kColorCount = 5;
    // HTML colour texts, by colour index.
    static constexpr std::array<const char*, kColorCount> COLOR_BG{"#FFFF00", "#FF0000", "#00FF00", "#FFFFFF",
                                                                   "#001FFF"};
    static constexpr std::array<const char*, kColorCount> COLOR_STRIPE{"#FFF781", "#FF8A8A", "#198E00",
                                                                       "#656565", "#0083FF"};

    // Scene references below the ball's object: "Bg", "Strips", "Number".
    engine::Handle<engine::ui::Sprite> sprBg;
    engine::Handle<engine::ui::Sprite> sprStrips;
    engine::Handle<engine::ui::Label> labelNumber;
    int BALL_NUMBER = 0;

    void Awake() override;

    // Reads the number from the object's name and writes it on the label.
    void InitSet();
    // Colours the ball for a ball set (not negative).
    void SetColor(int nSet);
    // Takes the other ball's colours, number text and number colour (a drawn ball in the row).
    void CopyBall(const LottoBall& other);

    // The ball set of the last SetColor (0 before any); with BALL_NUMBER it names the colours.
    int ColorSet() const { return m_nColorSet; }
    int ColorIndex() const { return ColorIndexOf(BALL_NUMBER, m_nColorSet); }

    // (number + set) mod 5, kept within 0 to 4 for any integers.
    static int ColorIndexOf(int nNumber, int nSet);
    // The number after the first '_' of an object name; none when there is no '_' or the rest is
    // not a decimal integer.
    static std::optional<int> NumberOfName(std::string_view szName);
    // The number colour of a colour index: white for 1 and 4, black otherwise.
    static bool WhiteNumber(int nColorIndex) { return nColorIndex == 1 || nColorIndex == 4; }

private:
    // Finds the ball's widgets when they are not set; the machine's balls are read while their
    // panel is still hidden, before their own creation step has run.
    void Bind();

    int m_nColorSet = 0;
};
