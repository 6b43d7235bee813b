#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/res/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenRenderer.h"

using engine::Color;

// Each pair of digits is one channel in either letter case, and the optional fourth pair is alpha:
// 11223344 gives 17, 34, 51 and 68. There is no three-digit short form, so "fff" is refused like a
// bad digit or an empty text.
TEST(Color, FromHexReadsSixOrEightDigits) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    } cases[] = {
        {"ff0000", Color::Bytes(255, 0, 0)},
        {"00FF80", Color::Bytes(0, 255, 128)},
        {"0EFF00", Color::Bytes(14, 255, 0)},
        {"11223344", Color::Bytes(17, 34, 51, 68)},
        {"fff", std::nullopt},
        {"gg0000", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::FromHex(c.text), c.want) << c.text;
}

TEST(Renderer, CanvasKeepsItsShapeInsideAnyOutput) {
    // A square output shows the 9:16 canvas with bars left and right.
    engine::NullRenderer square(960, 960);
    // The canvas corner at the top left. At 960 pixels high the canvas is 540 wide, which leaves a
    // bar of 210 pixels on each side.
    glm::vec2 topLeft = square.CanvasToPixel({-540, 960});
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    EXPECT_NEAR(topLeft.x, (960 - 540) / 2.0f, 1e-3);
    // The two conversions must undo each other, bars included: x = 123 goes to 480 + 61.5 = 541.5
    // and back.
    glm::vec2 back = square.PixelToCanvas(square.CanvasToPixel({123, -456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -456, 1e-3);
}

TEST(Renderer, OffscreenDrawsRectanglesClipsAndSavesAPng) {
    testing_support::OffscreenRenderer off(270, 480);
    auto& r = off.renderer();
    r.BeginFrame(Color::Black());
    // A rectangle is given by its bottom-left corner and its size, so this one spans -200 to 200
    // both ways.
    r.FillRect({-200, -200, 400, 400}, Color::Bytes(255, 0, 0));
    r.SetClip(engine::Rect{0, 0, 540, 960});
    // Covers the whole canvas, but the clip lets through only the top-right quarter, where it also
    // paints over part of the red.
    r.FillRect({-540, -960, 1080, 1920}, Color::Bytes(0, 0, 255));
    r.SetClip(std::nullopt);
    r.EndFrame();

    EXPECT_EQ(off.Sample(-100, -100), Color::Bytes(255, 0, 0)); // red, outside the clip
    EXPECT_EQ(off.Sample(100, 100), Color::Bytes(0, 0, 255));   // blue inside the clip
    EXPECT_EQ(off.Sample(-400, 800), Color::Black());           // untouched
    auto file = std::filesystem::temp_directory_path() / "tolvane_render_test.png";
    ASSERT_TRUE(r.SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    // The picture has the size of the output in pixels, not of the canvas.
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

// What a frame hands the backend to fill, in output pixels: each draw's area and the clear,
// which a first draw covering the whole output with an opaque fill makes unneeded. Draws wholly
// outside the output or the clip are dropped.
TEST(Renderer, CountsThePixelsSubmittedAndCullsWhatIsNotSeen) {
    testing_support::OffscreenRenderer off(270, 480); // a quarter of a canvas unit per pixel
    auto& r = off.renderer();
    const double screen = 270.0 * 480.0;
    r.BeginFrame(Color::Black());
    r.FillRect({-540, -960, 1080, 1920}, Color::Bytes(255, 0, 0)); // backdrop: no clear needed
    r.FillRect({0, 0, 400, 400}, Color::Bytes(0, 255, 0));         // 100 x 100 pixels
    r.FillRect({600, 0, 400, 400}, Color::Bytes(0, 0, 255));       // off screen to the right
    r.FillRect({-1600, -400, 1000, 400}, Color::Bytes(0, 0, 255)); // off screen to the left
    r.SetClip(engine::Rect{-400, -400, 200, 200});
    r.FillRect({100, 100, 200, 200}, Color::Bytes(0, 0, 255));     // outside the clip
    r.FillRect({-500, -500, 200, 200}, Color::Bytes(255, 255, 0)); // 50 x 50, a quarter in the clip
    r.SetClip(std::nullopt);
    r.EndFrame();
    EXPECT_DOUBLE_EQ(r.stats().framePixels, screen + 100 * 100 + 25 * 25);
    EXPECT_EQ(r.stats().culled, 3u);
    EXPECT_EQ(off.Sample(-500, 900), Color::Bytes(255, 0, 0));
    EXPECT_EQ(off.Sample(200, 200), Color::Bytes(0, 255, 0));
    EXPECT_EQ(off.Sample(-350, -350), Color::Bytes(255, 255, 0));
    EXPECT_EQ(off.Sample(-450, -450), Color::Bytes(255, 0, 0)); // clipped away

    // No backdrop: the clear runs and counts, and the last frame's red is gone. A see-through
    // full-screen fill or one clipped to the lower half needs the clear under it too, and only
    // what the clip lets through of it counts.
    for (bool clipped : {false, true}) {
        r.BeginFrame(Color::Black());
        if (clipped) r.SetClip(engine::Rect{-540, -960, 1080, 960});
        r.FillRect({-540, -960, 1080, 1920}, Color::Bytes(0, 0, 255, clipped ? 255 : 128));
        r.SetClip(std::nullopt);
        r.FillRect({0, 0, 400, 400}, Color::Bytes(0, 255, 0));
        r.EndFrame();
        EXPECT_DOUBLE_EQ(r.stats().framePixels, screen + (clipped ? screen / 2 : screen) + 100 * 100)
            << clipped;
        EXPECT_EQ(off.Sample(-500, 900).r, 0.0f) << clipped;
    }
    r.BeginFrame(Color::Black());
    r.EndFrame();
    EXPECT_DOUBLE_EQ(r.stats().framePixels, screen);
    EXPECT_EQ(off.Sample(200, 200), Color::Black());
}

TEST(Renderer, AtlasSpritesDrawTheirPixels) {
    testing_support::OffscreenRenderer off(270, 480);
    auto& r = off.renderer();
    const engine::SpriteFrame* chip = engine::Resources::Instance().FindSprite("Chip_10");
    ASSERT_NE(chip, nullptr);
    auto atlas = r.LoadImage(chip->image);
    ASSERT_NE(atlas, nullptr);
    r.BeginFrame(Color::Black());
    // Corners go round from the bottom left: bottom right, top right, top left. The texture
    // coordinates given to DrawQuad belong to the first and third of them.
    const glm::vec2 corners[4] = {{-200, -200}, {200, -200}, {200, 200}, {-200, 200}};
    float u0 = float(chip->x) / float(atlas->width()),
          u1 = float(chip->x + chip->width) / float(atlas->width());
    // Picture rows count downwards while canvas y goes up, so the bottom of the quad takes the
    // frame's lower edge, y + height. Swapping v0 and v1 would turn the sprite upside down.
    float v0 = float(chip->y + chip->height) / float(atlas->height()),
          v1 = float(chip->y) / float(atlas->height());
    r.DrawQuad(atlas.get(), corners, Color::White(), {u0, v0}, {u1, v1});
    r.EndFrame();
    // The chip of 10 is red between the white rim inserts; the quad's corners stay transparent.
    Color rim = off.Sample(130, -109);
    // Loose limits, because the sprite is scaled and its texels may be mixed.
    EXPECT_GT(rim.r, 0.6f);
    EXPECT_LT(rim.g, 0.4f);
    // This point is about 276 units from the centre, outside the chip's radius of 200, so the
    // background must show through.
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
    // Both texture corners are the middle of the white frame. Every pixel then reads the same
    // spot, and the colour seen is the tint alone.
    float u = (float(white->x) + 0.5f * float(white->width)) / float(atlas->width());
    float v = (float(white->y) + 0.5f * float(white->height)) / float(atlas->height());
    r.DrawQuad(atlas.get(), corners, Color::FromHex("336699").value(), {u, v}, {u, v});
    r.EndFrame();
    // Points near two opposite corners, the centre and one more show that the quad reaches across
    // the whole output.
    for (glm::vec2 p : {glm::vec2{-530, -950}, glm::vec2{0, 0}, glm::vec2{530, 950}, glm::vec2{-300, 700}}) {
        Color c = off.Sample(p.x, p.y);
        // The tint 336699 has blue 0x99 = 153, or 0.6 of 255, and red 0x33 = 51, or 0.2.
        EXPECT_NEAR(c.b, 0.6f, 0.02f) << p.x << "," << p.y;
        EXPECT_NEAR(c.r, 0.2f, 0.02f) << p.x << "," << p.y;
    }
}

// Upright quads of one colour go to SDL's copy, which blits. At one canvas unit per pixel each
// output pixel must show its own texel of the picture, tinted and blended, and pieces that meet
// must leave no seam.
TEST(Renderer, UprightQuadsAreCopiedTexelForTexel) {
    // One canvas unit per pixel, so no scaling comes between a texel and its output pixel.
    testing_support::OffscreenRenderer off(1080, 1920);
    auto& r = off.renderer();
    const engine::SpriteFrame* chip = engine::Resources::Instance().FindSprite("Chip_100");
    ASSERT_NE(chip, nullptr);
    auto atlas = r.LoadImage(chip->image);
    // A second copy of the atlas, loaded without the renderer, serves as the reference for the
    // comparison.
    SDL_Surface* loaded = IMG_Load(chip->image.c_str());
    ASSERT_TRUE(atlas && loaded);
    // The fixed format puts alpha, red, green and blue at shifts 24, 16, 8 and 0, which the
    // channel reads below rely on.
    SDL_Surface* texels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(texels, nullptr);
    const float tw = float(atlas->width()), th = float(atlas->height());
    const int w = chip->width, h = chip->height, half = chip->width / 2;
    // um is the texture edge where the two halves meet. Both pieces use the same value, so no
    // texel is skipped or repeated at the join.
    const float u0 = float(chip->x) / tw, u1 = float(chip->x + w) / tw, um = float(chip->x + half) / tw;
    const float vb = float(chip->y + h) / th, vt = float(chip->y) / th;
    struct Case {
        const char* name;
        float x, y; // the bottom-left corner
        Color tint;
    };
    const Case cases[] = {
        {"as it is", -500, 500, Color::White()},
        {"tinted", 200, 500, Color::Bytes(255, 200, 80)},
        {"half seen", -500, 0, Color(1, 1, 1, 0.5f)},
        {"two halves", 200, 0, Color::White()},
    };
    const Color background = Color::Bytes(200, 0, 0);
    r.BeginFrame(background);
    for (const Case& c : cases) {
        // Bottom and top are the same for every piece; only the left and right edges and their
        // texture coordinates change.
        auto quad = [&](float x0, float x1, float ua, float ub) {
            const glm::vec2 corners[4] = {{x0, c.y}, {x1, c.y}, {x1, c.y + float(h)}, {x0, c.y + float(h)}};
            r.DrawQuad(atlas.get(), corners, c.tint, {ua, vb}, {ub, vt});
        };
        if (std::string(c.name) == "two halves") {
            quad(c.x, c.x + float(half), u0, um);
            // The second piece runs to the full width rather than adding half again, so an odd
            // width loses no column.
            quad(c.x + float(half), c.x + float(w), um, u1);
        } else {
            quad(c.x, c.x + float(w), u0, u1);
        }
    }
    const glm::vec2 corners[4] = {{-150, 0}, {150, 0}, {150, 300}, {-150, 300}};
    // A flat quad without a texture must be copied as well.
    r.DrawQuad(nullptr, corners, Color::Bytes(30, 160, 90, 200));
    r.EndFrame();
    // Four cases, one of them drawn in two pieces, make five copies, and the flat quad is the
    // sixth.
    EXPECT_EQ(r.stats().copies, std::size(cases) + 2);

    const auto frame = r.ReadPixels();
    auto channel = [](std::uint32_t p, int shift) { return float((p >> shift) & 0xFF) / 255.0f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From canvas to output pixels: x moves by half the width, and y is turned over with the
        // height taken off to reach the top row. With x = -500 the left column is 40.
        const int left = int(c.x + 540), top = int(960 - c.y - float(h));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = chip->x + x, sy = chip->y + y;
                // The pitch is in bytes and a pixel has four, so it is divided by 4 to step by
                // rows.
                const std::uint32_t t =
                    static_cast<const std::uint32_t*>(texels->pixels)[sy * texels->pitch / 4 + sx];
                const std::uint32_t got = frame[std::size_t(top + y) * 1080 + std::size_t(left + x)];
                const float a = channel(t, 24) * c.tint.a;
                // Source-over blending with the tint multiplied in. An opaque white texel at alpha
                // 0.5 over a red of 200 gives 127.5 + 100 = 227.5.
                const float want[3] = {channel(t, 16) * c.tint.r * a + background.r * (1 - a),
                                       channel(t, 8) * c.tint.g * a + background.g * (1 - a),
                                       channel(t, 0) * c.tint.b * a + background.b * (1 - a)};
                const float have[3] = {channel(got, 16), channel(got, 8), channel(got, 0)};
                bool off = false;
                // Four steps of 255 leave room for rounding in the tint and in the blend.
                for (int k = 0; k < 3; ++k)
                    off = off || std::fabs(want[k] - have[k]) > 4.0f / 255.0f;
                wrong += off ? 1 : 0;
            }
        // Wrong pixels are counted and checked once, so a failure gives one message per case
        // instead of one per pixel.
        EXPECT_EQ(wrong, 0);
    }
    const Color flat = off.Sample(0, 150);
    // Alpha 200 over the background: 30 * 200/255 + 200 * 55/255 is about 67. Green and blue have
    // no background share and come to 125 and 71.
    EXPECT_NEAR(flat.r, 67 / 255.0f, 0.01f);
    EXPECT_NEAR(flat.g, 125 / 255.0f, 0.01f);
    EXPECT_NEAR(flat.b, 71 / 255.0f, 0.01f);
    SDL_FreeSurface(texels);
}

// A turned, shaded or mirrored quad is no plain rectangle copy: it stays with the rasteriser.
TEST(Renderer, TurnedShadedOrMirroredQuadsAreNotCopied) {
    testing_support::OffscreenRenderer off(270, 480);
    auto& r = off.renderer();
    r.BeginFrame(Color::Black());
    // A square standing on its corner: its edges are slanted although all four sides are equal.
    const glm::vec2 turned[4] = {{0, -200}, {200, 0}, {0, 200}, {-200, 0}};
    r.DrawQuad(nullptr, turned, Color::Bytes(0, 0, 255));
    const engine::Vertex shaded[4] = {{{-500, -900}, Color::Bytes(255, 0, 0), {}},
                                      {{-300, -900}, Color::Bytes(0, 255, 0), {}},
                                      {{-300, -700}, Color::Bytes(255, 0, 0), {}},
                                      {{-500, -700}, Color::Bytes(255, 0, 0), {}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(nullptr, shaded, 4, idx, 6);
    const engine::SpriteFrame* white = engine::Resources::Instance().FindSprite("White");
    ASSERT_NE(white, nullptr);
    auto atlas = r.LoadImage(white->image);
    ASSERT_NE(atlas, nullptr);
    const float u0 = float(white->x) / float(atlas->width()),
                u1 = float(white->x + white->width) / float(atlas->width());
    const float v0 = float(white->y + white->height) / float(atlas->height()),
                v1 = float(white->y) / float(atlas->height());
    const glm::vec2 upright[4] = {{300, -900}, {500, -900}, {500, -700}, {300, -700}};
    // The left edge gets u1 and the right edge u0, which mirrors the sprite.
    r.DrawQuad(atlas.get(), upright, Color::Bytes(0, 255, 0), {u1, v0}, {u0, v1});
    r.EndFrame();
    EXPECT_EQ(r.stats().copies, 0u);
    EXPECT_EQ(off.Sample(0, 0), Color::Bytes(0, 0, 255));
    // Inside the bounding box of the turned square but outside its edges, since 150 + 150 is more
    // than 200. Blue here would mean that the box had been filled.
    EXPECT_EQ(off.Sample(150, 150), Color::Black());
    // This point lies in the triangle of corners 0, 2 and 3, which are all red; the green corner
    // belongs to the other one.
    EXPECT_GT(off.Sample(-480, -720).r, 0.8f);
    EXPECT_EQ(off.Sample(400, -800), Color::Bytes(0, 255, 0));
}

// The null renderer keeps only a picture's size: a PNG's comes from its header, other kinds are
// read whole, and what cannot be read gives no texture.
TEST(Renderer, NullRendererLearnsPictureSizesWithoutDrawing) {
    // The process number keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tolvane-null-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Width and height differ in both pictures, so swapping them would be noticed.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 3, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(png, (dir / "a.png").string().c_str()), 0);
    ASSERT_EQ(SDL_SaveBMP(bmp, (dir / "b.bmp").string().c_str()), 0);
    SDL_FreeSurface(png);
    SDL_FreeSurface(bmp);
    std::filesystem::copy_file(dir / "a.png", dir / "cut.png");
    // Twelve bytes hold the PNG signature and the length of the first chunk. The width and height
    // come after that, in bytes 16 to 23, so the header cannot give a size.
    std::filesystem::resize_file(dir / "cut.png", 12);
    struct Case {
        const char* file;
        int width, height; // 0: no texture
    };
    testing_support::LogCapture log;
    engine::NullRenderer null;
    for (const Case& c :
         {Case{"a.png", 7, 5}, Case{"b.bmp", 3, 4}, Case{"cut.png", 0, 0}, Case{"none.png", 0, 0}}) {
        SCOPED_TRACE(c.file);
        auto texture = null.LoadImage((dir / c.file).string());
        if (c.width == 0) {
            EXPECT_EQ(texture, nullptr);
            // There is no texture to measure, so the size checks below are passed over.
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
    }
    std::filesystem::remove_all(dir);
}

// The window draws as the offscreen picture does: a see-through flat colour (a fade) blends.
TEST(Renderer, WindowBlendsFlatColourOverWhatIsDrawn) {
    // Must come before the window is created, because SDL picks its video driver when video
    // starts. The dummy driver needs no display.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    auto window = engine::SdlRenderer::CreateWindow("test", 270, 480);
    ASSERT_NE(window, nullptr);
    window->BeginFrame(Color::Black());
    window->FillRect({-540, -960, 1080, 1920}, Color::Bytes(200, 0, 0));
    window->FillRect({-540, -960, 1080, 1920}, Color(0, 0, 0, 0.5f));
    window->EndFrame();
    // Here the position is in output pixels, the middle of 270 by 480, not in canvas units.
    const auto pixel = window->ReadPixel(135, 240);
    ASSERT_TRUE(pixel.has_value());
    // Half-transparent black over 200 leaves 100. Without blending the black would replace the red
    // and give 0.
    EXPECT_NEAR(pixel->r, 100 / 255.0f, 0.02f);
}

TEST(Fonts, LatinAndHangulTextMeasureAndDraw) {
    auto& fonts = engine::Fonts::Instance();
    ASSERT_TRUE(fonts.available());
    glm::vec2 latin = fonts.Measure("Hello", 32);
    // Lower bounds rather than exact sizes, since the metrics depend on the font.
    EXPECT_GT(latin.x, 40);
    EXPECT_GE(latin.y, 32);
    EXPECT_GT(fonts.Measure("Hello world", 32).x, latin.x);
    // Hangul comes from the fallback font: it has a width and draws visible pixels.
    const char* hangul = "\xEC\x95\x88\xEB\x85\x95"; // two syllables
    EXPECT_GT(fonts.Measure(hangul, 32).x, 40);
    SDL_Surface* s = fonts.Render(hangul, 32);
    ASSERT_NE(s, nullptr);
    // SDL asks for a lock before the pixels of some surfaces are read directly.
    SDL_LockSurface(s);
    int opaque = 0;
    // Counts pixels whose top byte, the alpha, is more than half opaque, so faint edge smoothing
    // does not count as drawn text.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) > 128) ++opaque;
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    EXPECT_GT(opaque, 50);
}
