// The contact sheet of the screen tour: every screenshot of a folder, in name order, scaled into
// one picture with its name under it, so that a reviewer looks at one PNG.
//
//   tolvane_contactsheet --in DIR --out SHEET.png [--columns N] [--width PIXELS]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Fonts.h"

namespace {

constexpr int kGap = 12;
constexpr int kCaption = 30;

int Usage() {
    std::fprintf(stderr,
                 "usage: tolvane_contactsheet --in DIR --out SHEET.png [--columns N] [--width PIXELS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string in, out;
    int columns = 6, width = 270;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--in")
            in = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--columns")
            columns = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--width")
            width = std::max(16, std::atoi(argv[i + 1]));
        else
            return Usage();
    }
    if (in.empty() || out.empty() || argc % 2 == 0) return Usage();

    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(in))
        if (entry.path().extension() == ".png" && entry.path() != std::filesystem::path(out))
            shots.push_back(entry.path());
    std::sort(shots.begin(), shots.end());
    if (shots.empty()) {
        std::fprintf(stderr, "no screenshots in %s\n", in.c_str());
        return 1;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(engine::Fonts::kLatinBold, 18);

    // Every cell has the size of the first shot scaled to the width (the tour's are all 9:16).
    SDL_Surface* first = IMG_Load(shots.front().string().c_str());
    if (!first) {
        std::fprintf(stderr, "%s: %s\n", shots.front().string().c_str(), IMG_GetError());
        return 1;
    }
    const int height = first->h * width / std::max(1, first->w);
    SDL_FreeSurface(first);
    const int count = int(shots.size());
    const int cols = std::min(columns, count), rows = (count + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGap + cols * (width + kGap),
                                                        kGap + rows * (height + kCaption + kGap), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 40, 46));
    for (int i = 0; i < count; ++i) {
        const int x = kGap + (i % cols) * (width + kGap), y = kGap + (i / cols) * (height + kCaption + kGap);
        if (SDL_Surface* shot = IMG_Load(shots[size_t(i)].string().c_str())) {
            SDL_Rect cell{x, y, width, height};
            SDL_BlitScaled(shot, nullptr, sheet, &cell);
            SDL_FreeSurface(shot);
        } else {
            std::fprintf(stderr, "%s: %s\n", shots[size_t(i)].string().c_str(), IMG_GetError());
        }
        const std::string name = shots[size_t(i)].stem().string();
        if (SDL_Surface* text =
                font ? TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{235, 235, 235, 255}) : nullptr) {
            SDL_Rect at{x, y + height + 4, text->w, text->h};
            SDL_BlitSurface(text, nullptr, sheet, &at);
            SDL_FreeSurface(text);
        }
    }
    const bool saved = IMG_SavePNG(sheet, out.c_str()) == 0;
    if (!saved)
        std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
    else
        std::printf("%s: %d screens\n", out.c_str(), count);
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return saved ? 0 : 1;
}
