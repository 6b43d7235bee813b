#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/res/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenRenderer.h"

using engine::Color;

TEST(Color, FromHexReadsSixOrEightDigits) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    } cases[] = {
        {"ff0000", Color::Bytes(255, 0, 0)},   {"00FF80", Color::Bytes(0, 255, 128)},
        {"0EFF00", Color::Bytes(14, 255, 0)},  {"11223344", Color::Bytes(17, 34, 51, 68)},
        {"fff", std::nullopt},                 {"gg0000", std::nullopt},
        {"-", std::nullopt},                   {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.want) << c.text;
}

TEST(Renderer, CanvasKeepsItsShapeInsideAnyOutput) {
    // A square output shows the 9:16 canvas with bars left and right.
    engine::NullRenderer square(960, 960);
    glm::vec2 topLeft = square.CanvasToPixel({-540, 960});
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    EXPECT_NEAR(topLeft.x, (960 - 540) / 2.0f, 1e-3);
    glm::vec2 back = square.PixelToCanvas(square.CanvasToPixel({123, -456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -456, 1e-3);
}

TEST(Renderer, OffscreenDrawsRectanglesClipsAndSavesAPng) {
    testing_support::OffscreenRenderer off(270, 480);
    auto& r = off.renderer();
    r.BeginFrame(Color::Black());
    r.FillRect({-200, -200, 400, 400}, Color::Bytes(255, 0, 0));
    r.SetClip(engine::Rect{0, 0, 540, 960});
    r.FillRect({-540, -960, 1080, 1920}, Color::Bytes(0, 0, 255));
    r.SetClip(std::nullopt);
    r.EndFrame();

    EXPECT_EQ(off.Sample(-100, -100), Color::Bytes(255, 0, 0));  // red, outside the clip
    EXPECT_EQ(off.Sample(100, 100), Color::Bytes(0, 0, 255));    // blue inside the clip
    EXPECT_EQ(off.Sample(-400, 800), Color::Black());            // untouched
    auto file = std::filesystem::temp_directory_path() / "tolvane_render_test.png";
    ASSERT_TRUE(r.SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST(Renderer, AtlasSpritesDrawTheirPixels) {
    testing_support::OffscreenRenderer off(270, 480);
    auto& r = off.renderer();
    const engine::SpriteFrame* chip = engine::Resources::Instance().FindSprite("Chip_10");
    ASSERT_NE(chip, nullptr);
    auto atlas = r.LoadImage(chip->image);
    ASSERT_NE(atlas, nullptr);
    r.BeginFrame(Color::Black());
    const glm::vec2 corners[4] = {{-200, -200}, {200, -200}, {200, 200}, {-200, 200}};
    float u0 = float(chip->x) / float(atlas->width()), u1 = float(chip->x + chip->width) / float(atlas->width());
    float v0 = float(chip->y + chip->height) / float(atlas->height()), v1 = float(chip->y) / float(atlas->height());
    r.DrawQuad(atlas.get(), corners, Color::White(), {u0, v0}, {u1, v1});
    r.EndFrame();
    // The chip of 10 is red between the white rim inserts; the quad's corners stay transparent.
    Color rim = off.Sample(130, -109);
    EXPECT_GT(rim.r, 0.6f);
    EXPECT_LT(rim.g, 0.4f);
    EXPECT_EQ(off.Sample(-195, 195), Color::Black());
}

TEST(Renderer, FullScreenTexturedQuadDrawsAtFullSize) {
    // A textured quad covering the whole output used to bring the software renderer down.
    testing_support::OffscreenRenderer off(1080, 1920);
    auto& r = off.renderer();
    const engine::SpriteFrame* white = engine::Resources::Instance().FindSprite("White");
    ASSERT_NE(white, nullptr);
    auto atlas = r.LoadImage(white->image);
    ASSERT_NE(atlas, nullptr);
    r.BeginFrame(Color::Black());
    const glm::vec2 corners[4] = {{-540, -960}, {540, -960}, {540, 960}, {-540, 960}};
    float u = (float(white->x) + 0.5f * float(white->width)) / float(atlas->width());
    float v = (float(white->y) + 0.5f * float(white->height)) / float(atlas->height());
    r.DrawQuad(atlas.get(), corners, Color::FromHex("336699").value(), {u, v}, {u, v});
    r.EndFrame();
    for (glm::vec2 p : {glm::vec2{-530, -950}, glm::vec2{0, 0}, glm::vec2{530, 950}, glm::vec2{-300, 700}}) {
        Color c = off.Sample(p.x, p.y);
        EXPECT_NEAR(c.b, 0.6f, 0.02f) << p.x << "," << p.y;
        EXPECT_NEAR(c.r, 0.2f, 0.02f) << p.x << "," << p.y;
    }
}

TEST(Fonts, LatinAndHangulTextMeasureAndDraw) {
    auto& fonts = engine::Fonts::Instance();
    ASSERT_TRUE(fonts.available());
    glm::vec2 latin = fonts.Measure("Hello", 32);
    EXPECT_GT(latin.x, 40);
    EXPECT_GE(latin.y, 32);
    EXPECT_GT(fonts.Measure("Hello world", 32).x, latin.x);
    // Hangul comes from the fallback font: it has a width and draws visible pixels.
    const char* hangul = "\xEC\x95\x88\xEB\x85\x95"; // two syllables
    EXPECT_GT(fonts.Measure(hangul, 32).x, 40);
    SDL_Surface* s = fonts.Render(hangul, 32);
    ASSERT_NE(s, nullptr);
    SDL_LockSurface(s);
    int opaque = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) > 128) ++opaque;
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    EXPECT_GT(opaque, 50);
}
