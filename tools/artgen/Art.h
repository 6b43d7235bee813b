#pragma once
// The game's art and sound, drawn and synthesised by the build-time generator under the names the
// program asks for ("Chip_{0}", "Dice_{0}_{1}", "digital_Num_{0}", "Sound/Bgm/Bgm_Lobby", ...).
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

// One picture of the atlas; a border above zero makes it a nine-slice picture whose corners keep
// their size when it is stretched.
struct SpriteArt {
    std::string name;
    Canvas canvas;
    std::array<int, 4> border{0, 0, 0, 0}; // left, bottom, right, top in pixels
};

struct Fonts {
    _TTF_Font* bold = nullptr;
    _TTF_Font* regular = nullptr;
    _TTF_Font* Bold(int size) const;
    _TTF_Font* Regular(int size) const;
    std::string boldPath, regularPath;
    mutable std::vector<std::pair<int, _TTF_Font*>> boldSizes, regularSizes;
    ~Fonts();
};

std::vector<SpriteArt> DrawAllSprites(const Fonts& fonts);
// The table's own pictures: felt, block outline and win marker, chip piles, marks and icons.
void DrawTableSprites(const Fonts& fonts, std::vector<SpriteArt>& out);
// The chat's emoticons.
void DrawChatSprites(std::vector<SpriteArt>& out);
// The dealers: poses, heads, hair, overlays, bell, sign and lamps ("Dealer0_Idle", "Dealer_Bell").
void DrawDealerSprites(const Fonts& fonts, std::vector<SpriteArt>& out);
// The pip centres of a die face of that value on a square of that size (top-left origin).
std::vector<std::pair<float, float>> PipPlaces(int value, float size);
// The 3D dice's skins: six sides each, painted from the dice's orientation table.
void DrawDiceSkins(std::vector<SpriteArt>& out);
// The shows' lotto balls, machine and win burst.
void DrawShowSprites(std::vector<SpriteArt>& out);

// A casino chip filling the canvas; the chip of 10^i has ChipColour(i).
void DrawChip(Canvas& c, Rgba body, const std::string& label, _TTF_Font* font);
constexpr int kChipColourCount = 10;
Rgba ChipColour(int index);

// One sound: resource path without extension and 16-bit mono samples at kSampleRate.
struct SoundArt {
    std::string path;
    std::vector<short> samples;
};

constexpr int kSampleRate = 22050;

std::vector<SoundArt> SynthesizeAllSounds();

} // namespace artgen
