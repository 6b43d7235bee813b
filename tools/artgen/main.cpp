// The art and sound generator, run by the build: draws every sprite into one atlas picture with
// its index, and writes every sound as a WAV file, under the output folder given.
//   tolvane_artgen --out DIR --regular FONT.ttf --bold FONT.ttf
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/Art.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// The padding counts towards the width, so a sprite may be at most 1022 pixels wide to fit a row.
constexpr int kAtlasWidth = 1024;
constexpr int kPad = 1; // each picture's edge pixels are repeated once around it

// Top left corner of the picture itself, inside its padding.
struct Placement {
    int x = 0, y = 0;
};

// Shelf packing, tallest first; returns the placements in the order of the sprites.
std::vector<Placement> Pack(const std::vector<SpriteArt>& sprites, int& height) {
    // Indices are sorted instead of sprites, and the stable sort keeps sprites of equal height in
    // their given order, so the same input packs the same way.
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites[a].canvas.height() > sprites[b].canvas.height(); });
    std::vector<Placement> out(sprites.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = sprites[i].canvas.width() + 2 * kPad, h = sprites[i].canvas.height() + 2 * kPad;
        // A 128-pixel sprite takes 130 with padding: seven reach 910, the eighth would reach 1040,
        // so it opens a new shelf below the tallest of this one.
        if (x + w > kAtlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        out[i] = {x + kPad, y + kPad};
        x += w;
        shelf = std::max(shelf, h);
    }
    // The loop adds a shelf to y only when the next one opens, so the last is added here.
    height = y + shelf;
    return out;
}

// Whether every pixel inside the nine-slice border (left, bottom, right, top) is opaque.
bool CentreOpaque(const Canvas& c, const std::array<int, 4>& border) {
    for (int y = border[3]; y < c.height() - border[1]; ++y)
        for (int x = border[0]; x < c.width() - border[2]; ++x)
            if ((c.At(x, y) >> 24) != 0xFF) return false;
    return c.width() > border[0] + border[2] && c.height() > border[1] + border[3];
}

bool WriteAtlas(const std::vector<SpriteArt>& sprites, const fs::path& dir) {
    int height = 0;
    auto places = Pack(sprites, height);
    Canvas atlas(kAtlasWidth, height);
    nlohmann::ordered_json index;
    index["image"] = "Sprites.png";
    auto& entries = index["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Canvas& c = sprites[i].canvas;
        int px = places[i].x, py = places[i].y;
        for (int y = -kPad; y < c.height() + kPad; ++y)
            for (int x = -kPad; x < c.width() + kPad; ++x) {
                std::uint32_t p = c.At(std::clamp(x, 0, c.width() - 1), std::clamp(y, 0, c.height() - 1));
                atlas.Blend(px + x, py + y, Rgba{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), 255},
                            float(p >> 24) / 255.f);
            }
        auto& e = entries[sprites[i].name];
        e["x"] = px;
        e["y"] = py;
        e["w"] = c.width();
        e["h"] = c.height();
        const auto& b = sprites[i].border;
        if (b[0] || b[1] || b[2] || b[3]) e["border"] = {b[0], b[1], b[2], b[3]};
        // Opaque white all over: the client fills the tint's colour instead of copying pixels.
        if (std::all_of(c.pixels().begin(), c.pixels().end(),
                        [](std::uint32_t p) { return p == 0xFFFFFFFFu; }))
            e["solid"] = true;
        // Opaque all over: what lies wholly under it need not be drawn.
        else if (std::all_of(c.pixels().begin(), c.pixels().end(),
                             [](std::uint32_t p) { return (p >> 24) == 0xFF; }))
            e["opaque"] = true;
        // A nine-slice picture opaque inside its borders (a rounded box): what lies wholly
        // under that centre need not be drawn.
        else if ((b[0] || b[1] || b[2] || b[3]) && CentreOpaque(c, b))
            e["opaqueCentre"] = true;
    }
    // Straight (unpremultiplied) ARGB; the PNG writer wants a surface over our buffer.
    std::vector<std::uint32_t> pixels = atlas.pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), atlas.width(), atlas.height(), 32,
                                                              atlas.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, (dir / "Sprites.png").string().c_str()) == 0;
    SDL_FreeSurface(surface);
    std::ofstream json(dir / "Sprites.json");
    json << index.dump(1) << '\n';
    return ok && json.good();
}

// WAV numbers are little-endian whatever the host: 0x1234 is written as 34 12.
void Put16(std::ofstream& f, std::uint16_t v) { f.put(char(v & 0xFF)).put(char(v >> 8)); }
void Put32(std::ofstream& f, std::uint32_t v) {
    Put16(f, std::uint16_t(v & 0xFFFF));
    Put16(f, std::uint16_t(v >> 16));
}

bool WriteWav(const SoundArt& sound, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary);
    std::uint32_t bytes = std::uint32_t(sound.samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 1); // mono
    Put32(f, kSampleRate);
    Put32(f, kSampleRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (short s : sound.samples) Put16(f, std::uint16_t(s));
    return f.good();
}

} // namespace

int main(int argc, char** argv) {
    fs::path out;
    std::string regular, bold;
    // Options come in pairs; unknown keys are skipped with their value, and a last argument
    // without a partner is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--out") out = argv[i + 1];
        else if (key == "--regular") regular = argv[i + 1];
        else if (key == "--bold") bold = argv[i + 1];
    }
    if (out.empty() || regular.empty() || bold.empty()) {
        std::fprintf(stderr, "usage: tolvane_artgen --out DIR --regular FONT.ttf --bold FONT.ttf\n");
        return 2;
    }
    for (const auto& font : {regular, bold})
        if (!fs::exists(font)) {
            std::fprintf(stderr, "tolvane_artgen: font %s not found (install fonts-dejavu-core)\n", font.c_str());
            return 1;
        }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "tolvane_artgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    int status = 0;
    {
        // The enclosing block destroys the fonts before TTF_Quit runs.
        Fonts fonts;
        fonts.regularPath = regular;
        fonts.boldPath = bold;
        fs::create_directories(out / "Atlas");
        // A failure only sets the exit status, so the sounds are still written.
        if (!WriteAtlas(DrawAllSprites(fonts), out / "Atlas")) {
            std::fprintf(stderr, "tolvane_artgen: could not write the atlas: %s\n", SDL_GetError());
            status = 1;
        }
        for (const SoundArt& sound : SynthesizeAllSounds())
            if (!WriteWav(sound, out / (sound.path + ".wav"))) {
                std::fprintf(stderr, "tolvane_artgen: could not write %s\n", sound.path.c_str());
                status = 1;
            }
    }
    TTF_Quit();
    return status;
}
