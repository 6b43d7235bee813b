// Drawing cost with the real SDL renderer into memory (software, no display):
//  - one frame of 500 sprites and 100 labels, with the text pictures cached (steady) and with
//    every label's text new each frame (each line laid out and rasterised again);
//  - the same steady frame against a bare SDL loop that copies the same pictures to the same
//    places with no engine in between, the two interleaved frame by frame in one run, with the
//    ratio engine / bare (goal: 1.3 or less at both sizes);
//  - a full 1080 x 1920 lobby screen with a yes/no dialog over it, built from its description,
//    laid out and drawn in its first frame (text cache cold), and its steady frame after that;
//    each also with the null renderer, which leaves out only the pixel filling.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/MsgBox.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Fonts.h"
#include "platform/render/SdlRenderer.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetKinds.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using namespace engine::ui;

constexpr double kStep = 1.0 / 60.0;

std::unique_ptr<engine::SdlRenderer> MakeSdlRenderer(int width) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(width, width * 16 / 9);
    if (!renderer) throw std::runtime_error("offscreen renderer unavailable");
    return renderer;
}

void ReportDraws(benchmark::State& state, const engine::Renderer& renderer, std::size_t framesBefore,
                 std::size_t callsBefore, std::size_t trianglesBefore) {
    const auto& s = renderer.stats();
    const double frames = static_cast<double>(s.frames - framesBefore);
    if (frames <= 0) return;
    state.counters["draw_calls"] = static_cast<double>(s.drawCalls - callsBefore) / frames;
    state.counters["triangles"] = static_cast<double>(s.triangles - trianglesBefore) / frames;
}

// 500 atlas sprites of mixed kinds in a 20 x 25 grid over the canvas and 100 labels on top.
struct SpriteField {
    World world;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::vector<Label*> labels;

    explicit SpriteField(int outputWidth) : renderer(MakeSdlRenderer(outputWidth)) {
        world.MakeCurrent();
        UISystem::Of(world).SetRenderer(renderer.get());
        auto* root = world.CreateObject("UI Root");
        root->AddComponent<Panel>();
        const char* names[] = {"Chip_100", "Dice_3_R", "Circle", "RoundRect", "digital_Num_7", "Button"};
        for (int i = 0; i < 500; ++i) {
            auto* go = world.CreateObject("Sprite" + std::to_string(i), root);
            go->transform.localPosition = {-513.0f + float(i % 20) * 54.0f, -922.0f + float(i / 20) * 76.8f,
                                           0};
            auto* s = go->AddComponent<Sprite>();
            s->SetSpriteName(names[i % 6]);
            // The rounded boxes and buttons are nine-sliced, as panels and buttons are.
            if (i % 6 == 3 || i % 6 == 5) s->type = SpriteType::Sliced;
            s->SetSize(64, 64);
            s->depth = i % 3;
        }
        for (int i = 0; i < 100; ++i) {
            auto* go = world.CreateObject("Label" + std::to_string(i), root);
            go->transform.localPosition = {-405.0f + float(i % 4) * 270.0f, -912.0f + float(i / 4) * 76.0f,
                                           0};
            auto* l = go->AddComponent<Label>();
            l->fontSize = 28 + (i % 3) * 4;
            l->depth = 5;
            l->SetText(Text(i, 0));
            labels.push_back(l);
        }
        world.Frame(kStep); // starts everything and fills the text cache
    }

    // A line like a room row's: a coloured name and a number that changes with `round`.
    static std::string Text(int label, long round) {
        return "[ffd200]Room " + std::to_string(label) + "[-] " + std::to_string(1000 + round * 7 + label);
    }
};

void BM_SpritesAndLabels(benchmark::State& state) {
    engine::SetLogToStderr(false);
    SpriteField field(static_cast<int>(state.range(0)));
    const bool changeTexts = state.range(1) != 0;
    const auto& st = field.renderer->stats();
    const std::size_t frames = st.frames, calls = st.drawCalls, triangles = st.triangles;
    long round = 0;
    for (auto _ : state) {
        if (changeTexts) {
            ++round;
            for (int i = 0; i < 100; ++i)
                field.labels[std::size_t(i)]->SetText(SpriteField::Text(i, round));
        }
        field.world.Frame(kStep);
    }
    ReportDraws(state, *field.renderer, frames, calls, triangles);
    state.counters["cached_texts"] = static_cast<double>(UISystem::Of(field.world).textCache().size());
}
// Args: output width (height is 16:9 of it), whether every label's text changes each frame.
BENCHMARK(BM_SpritesAndLabels)
    ->ArgNames({"width", "new_texts"})
    ->Args({540, 0})
    ->Args({540, 1})
    ->Args({1080, 0})
    ->Args({1080, 1})
    ->Unit(benchmark::kMillisecond);

// The picture of SpriteField drawn by plain SDL calls: the atlas and the text pictures made once,
// then each frame a clear, one copy per sprite (nine per sliced one) and per text run, and the
// present. Places are worked out once, as a hand-written program would have them.
class BareSpriteField {
public:
    explicit BareSpriteField(int width)
        : m_width(width), m_height(width * 16 / 9), m_scale(float(width) / 1080.0f) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (!m_renderer) throw std::runtime_error("bare renderer unavailable");
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error("no fonts");
        const char* names[] = {"Chip_100", "Dice_3_R", "Circle", "RoundRect", "digital_Num_7", "Button"};
        // Widgets draw by depth, then in the order made; the labels (depth 5) over the sprites.
        for (int depth = 0; depth < 3; ++depth)
            for (int i = depth; i < 500; i += 3) {
                const engine::SpriteFrame* f = engine::Resources::Instance().FindSprite(names[i % 6]);
                if (!f) throw std::runtime_error("sprite missing");
                if (!m_atlas) LoadAtlas(f->image);
                const float x = -513.0f + float(i % 20) * 54.0f, y = -922.0f + float(i / 20) * 76.8f;
                if ((i % 6 == 3 || i % 6 == 5) && f->HasBorder())
                    AddSliced(*f, x, y);
                else
                    AddCopy(m_atlas, {f->x, f->y, f->width, f->height}, x - 32, y - 32, x + 32, y + 32,
                            White());
            }
        for (int i = 0; i < 100; ++i)
            AddLabel(i);
    }
    ~BareSpriteField() {
        for (SDL_Texture* t : m_textTextures)
            SDL_DestroyTexture(t);
        if (m_atlas) SDL_DestroyTexture(m_atlas);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
        for (auto& [size, font] : m_fonts)
            TTF_CloseFont(font);
    }

    void Frame() {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (const Copy& c : m_copies) {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopy(m_renderer, c.texture, &c.src, &c.dst);
        }
        SDL_RenderPresent(m_renderer);
    }
    SDL_Surface* surface() const { return m_surface; }

private:
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src, dst;
        SDL_Color color;
    };
    static SDL_Color White() { return {255, 255, 255, 255}; }

    void LoadAtlas(const std::string& file) {
        SDL_Surface* image = IMG_Load(file.c_str());
        if (!image) throw std::runtime_error("atlas unreadable");
        m_atlasWidth = image->w;
        m_atlasHeight = image->h;
        m_atlas = SDL_CreateTextureFromSurface(m_renderer, image);
        SDL_FreeSurface(image);
        SDL_SetTextureBlendMode(m_atlas, SDL_BLENDMODE_BLEND);
    }

    // A canvas rectangle (y up, origin at the centre) in output pixels.
    void AddCopy(SDL_Texture* t, SDL_Rect src, float left, float bottom, float right, float top,
                 SDL_Color color) {
        const int x0 = int(std::lround((left + 540.0f) * m_scale)),
                  x1 = int(std::lround((right + 540.0f) * m_scale));
        const int y0 = int(std::lround((960.0f - top) * m_scale)),
                  y1 = int(std::lround((960.0f - bottom) * m_scale));
        m_copies.push_back({t, src, {x0, y0, x1 - x0, y1 - y0}, color});
    }

    // Nine pieces: the corners keep their size, the edges and the middle stretch.
    void AddSliced(const engine::SpriteFrame& f, float cx, float cy) {
        const float l = float(f.border[0]), b = float(f.border[1]), r = float(f.border[2]),
                    t = float(f.border[3]);
        const float sx = std::min(1.0f, 64.0f / std::max(1.0f, l + r)),
                    sy = std::min(1.0f, 64.0f / std::max(1.0f, b + t));
        const float xs[4] = {cx - 32, cx - 32 + l * sx, cx + 32 - r * sx, cx + 32};
        const float ys[4] = {cy - 32, cy - 32 + b * sy, cy + 32 - t * sy, cy + 32};
        const int us[4] = {f.x, f.x + f.border[0], f.x + f.width - f.border[2], f.x + f.width};
        const int vs[4] = {f.y + f.height, f.y + f.height - f.border[1], f.y + f.border[3], f.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                AddCopy(m_atlas, {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, xs[i], ys[j],
                        xs[i + 1], ys[j + 1], White());
    }

    TTF_Font* Font(int size) {
        auto& font = m_fonts[size];
        if (!font) font = TTF_OpenFont(engine::Fonts::kLatinRegular, size);
        if (!font) throw std::runtime_error("font missing");
        return font;
    }

    // "Room N" in the name colour and " M" in white, centred on the label's place.
    void AddLabel(int i) {
        const int size = 28 + (i % 3) * 4;
        const float cx = -405.0f + float(i % 4) * 270.0f, cy = -912.0f + float(i / 4) * 76.0f;
        const std::string runs[2] = {"Room " + std::to_string(i), " " + std::to_string(1000 + i)};
        const SDL_Color colors[2] = {{255, 210, 0, 255}, White()};
        TTF_Font* font = Font(size);
        const float lineHeight = float(TTF_FontLineSkip(font));
        int widths[2] = {0, 0};
        for (int k = 0; k < 2; ++k)
            TTF_SizeUTF8(font, runs[k].c_str(), &widths[k], nullptr);
        float x = cx - float(widths[0] + widths[1]) / 2;
        const float top = cy + lineHeight / 2;
        for (int k = 0; k < 2; ++k) {
            SDL_Surface* text = TTF_RenderUTF8_Blended(font, runs[k].c_str(), White());
            if (!text) throw std::runtime_error("text not drawn");
            SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, text);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            m_textTextures.push_back(t);
            AddCopy(t, {0, 0, text->w, text->h}, x, top - float(text->h), x + float(text->w), top, colors[k]);
            x += float(widths[k]);
            SDL_FreeSurface(text);
        }
    }

    int m_width, m_height;
    float m_scale;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_atlas = nullptr;
    int m_atlasWidth = 0, m_atlasHeight = 0;
    std::map<int, TTF_Font*> m_fonts;
    std::vector<SDL_Texture*> m_textTextures;
    std::vector<Copy> m_copies;
};

// The share of pixels that differ between two frames of one size by more than a little.
double DifferingPixels(const std::vector<std::uint32_t>& engine, SDL_Surface* bare) {
    if (engine.size() != std::size_t(bare->w) * std::size_t(bare->h)) return 1.0;
    std::size_t differ = 0;
    for (int y = 0; y < bare->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(bare->pixels) + y * bare->pitch);
        for (int x = 0; x < bare->w; ++x) {
            const std::uint32_t a = engine[std::size_t(y) * std::size_t(bare->w) + std::size_t(x)],
                                b = row[x];
            int worst = 0;
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            differ += worst > 24 ? 1 : 0;
        }
    }
    return double(differ) / double(engine.size());
}

// The steady frame of SpriteField and the bare loop's frame of the same picture, one after the
// other in each iteration, so that both see the same machine; the counters give each one's time
// per frame and their ratio.
void BM_EngineAgainstBareSdl(benchmark::State& state) {
    engine::SetLogToStderr(false);
    const int width = static_cast<int>(state.range(0));
    SpriteField field(width);
    BareSpriteField bare(width);
    field.world.Frame(kStep);
    bare.Frame();
    state.counters["differing_pixels"] = DifferingPixels(field.renderer->ReadPixels(), bare.surface());
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        field.world.Frame(kStep);
        const auto t1 = Clock::now();
        bare.Frame();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = double(state.iterations());
    const double engineMs = std::chrono::duration<double, std::milli>(engineTime).count() / frames;
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / frames;
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["engine_per_bare"] = bareMs > 0 ? engineMs / bareMs : 0;
}
BENCHMARK(BM_EngineAgainstBareSdl)->ArgName("width")->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// The lobby screen laid out in data: a header with the player's purse, a room list of twelve rows
// arranged by a grid (each a sliced box, a chip icon, three labels and an enter button), a chat
// box, and a bottom bar of five tab buttons. It is built under a bare scene root of its own (the
// shipped table scene needs the table's components).
std::string LobbyContent() {
    std::string xml = R"(<Template><Object name="Lobby">
  <Object name="Background"><Sprite sprite="White" size="1080 1920" color="1a2030" depth="-10"/></Object>
  <Object name="Header" position="0 880">
    <Sprite sprite="RoundRect" type="Sliced" size="1040 140" color="2c3a5a"/>
    <Object name="Avatar" position="-440 0"><Sprite sprite="Circle" size="110 110" depth="1"/></Object>
    <Object name="Nick" position="-200 25"><Label text="[ffd200]Player_0042[-]" fontSize="40" depth="2"/></Object>
    <Object name="Level" position="-200 -30"><Label text="Lv. 17" fontSize="30" depth="2"/></Object>
    <Object name="Purse" position="300 0">
      <Sprite sprite="Gauge" type="Sliced" size="360 70" color="101420" depth="1"/>
      <Object name="Chip" position="-150 0"><Sprite sprite="Chip_10000" size="56 56" depth="2"/></Object>
      <Object name="Amount" position="20 0"><Label text="12,345,678" fontSize="36" depth="3"/></Object>
    </Object>
  </Object>
  <Object name="Rooms" position="0 700">
    <Panel depth="1" clipping="true" clipSize="1040 1100" clipOffset="0 -530"/>
    <Object name="List" position="0 -60">
      <Grid arrangement="Vertical" cellHeight="150"/>
)";
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        xml += R"(      <Object name="Room)" + n + R"(">
        <Sprite sprite="RoundRect" type="Sliced" size="1000 136" color="26304a"/>
        <Object name="Icon" position="-420 0"><Sprite sprite="Chip_)" +
               std::to_string(i % 2 ? 1000 : 100000) + R"(" size="90 90" depth="1"/></Object>
        <Object name="Title" position="-150 25"><Label text="Room )" +
               n +
               R"( [00ff96]Open[-]" fontSize="38" depth="2" width="420" overflow="ShrinkContent"/></Object>
        <Object name="Stakes" position="-150 -30"><Label text="Min bet )" +
               std::to_string(100 * (i + 1)) +
               R"(" fontSize="28" depth="2"/></Object>
        <Object name="Players" position="200 0"><Label text=")" +
               std::to_string(3 + i) +
               R"( / 30" fontSize="32" depth="2"/></Object>
        <Object name="Enter" position="390 0">
          <Sprite sprite="Button" type="Sliced" size="180 90" color="2f7bff" depth="1" raycastTarget="true"/>
          <Button/>
          <Object name="Text"><Label text="Enter" fontSize="34" depth="2"/></Object>
        </Object>
      </Object>
)";
    }
    xml += R"(    </Object>
  </Object>
  <Object name="Chat" position="0 -600">
    <Panel depth="2"/>
    <Sprite sprite="RoundRect" type="Sliced" size="1040 360" color="101420" alpha="0.85"/>
    <Object name="Text" position="0 0">
      <Label text="[aaaaaa]Dealer:[-] Place your bets&#10;[ffd200]Player_7:[-] big again!&#10;[ffd200]Player_3:[-] triple 6 please&#10;[aaaaaa]Dealer:[-] No more bets" fontSize="30" width="1000" height="320" overflow="ClampContent" alignment="Left" depth="1"/>
    </Object>
  </Object>
  <Object name="Tabs" position="0 -880">
    <Grid cellWidth="210" maxPerLine="5"/>
)";
    const char* tabs[] = {"Shop", "Rank", "Lobby", "Items", "Menu"};
    for (int i = 0; i < 5; ++i)
        xml += std::string(R"(    <Object name="Tab)") + tabs[i] + R"(">
      <Sprite sprite="Button" type="Sliced" size="200 120" color="3a4666" raycastTarget="true"/>
      <Button/>
      <Object name="Text"><Label text=")" +
               tabs[i] + R"(" fontSize="34" depth="1"/></Object>
    </Object>
)";
    xml += "  </Object>\n</Object></Template>\n";
    return xml;
}

// One lobby screen in its own world, drawn at 1080 x 1920 with the dialog layer over it.
struct LobbyScreen {
    World world;

    explicit LobbyScreen(engine::Renderer& renderer) {
        world.MakeCurrent();
        UISystem::Of(world).SetRenderer(&renderer);
    }
    void Build(const engine::SceneDescription& lobby, const engine::SceneDescription& content) {
        lobby.Build(world);
        content.Build(world, world.Find("UI Root"));
        engine::Resources::Instance().Instantiate(MsgBox::kTemplateName);
        MsgBox::Find()->Admin_DialogYesNo("Leave the lobby and enter [ffd200]Room 3[-]?", nullptr);
    }
};

// Reads a description after registering the widget kinds, as the program does at start.
engine::SceneDescription ParseWithWidgets(std::string_view xml, std::string file,
                                          engine::SceneDescription::Kind kind) {
    engine::ui::RegisterWidgetKinds();
    return engine::SceneDescription::Parse(xml, std::move(file), kind);
}

struct LobbyDescriptions {
    engine::SceneDescription lobby =
        ParseWithWidgets(R"(<Scene><Object name="UI Root"><Panel depth="0"/></Object></Scene>)", "LobbyRoot",
                         engine::SceneDescription::Kind::Scene);
    engine::SceneDescription content =
        ParseWithWidgets(LobbyContent(), "LobbyContent", engine::SceneDescription::Kind::Template);
    LobbyDescriptions() { MsgBox::RegisterTemplate(); }
};

// Arg 0: the SDL renderer at 1080 x 1920; 1: the null renderer of that size.
std::unique_ptr<engine::Renderer> MakeLobbyRenderer(const benchmark::State& state) {
    if (state.range(0) != 0) return std::make_unique<engine::NullRenderer>(1080, 1920);
    return MakeSdlRenderer(1080);
}

// The first frame of a fresh screen: the grids lay out, the labels lay out their text and make
// its pictures, and everything is drawn. With timed_build the objects' building from their
// descriptions is timed too. The world is made and torn down outside the timing.
void BM_LobbyFirstFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    LobbyDescriptions d;
    auto renderer = MakeLobbyRenderer(state);
    const bool timedBuild = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<LobbyScreen>(*renderer);
        if (!timedBuild) screen->Build(d.lobby, d.content);
        state.ResumeTiming();
        if (timedBuild) screen->Build(d.lobby, d.content);
        screen->world.Frame(kStep);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LobbyFirstFrame)
    ->ArgNames({"null_renderer", "timed_build"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A steady frame of the built screen: layout settled, text pictures cached.
void BM_LobbySteadyFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    LobbyDescriptions d;
    auto renderer = MakeLobbyRenderer(state);
    LobbyScreen screen(*renderer);
    screen.Build(d.lobby, d.content);
    screen.world.Frame(kStep);
    screen.world.Frame(kStep);
    const auto& st = renderer->stats();
    const std::size_t frames = st.frames, calls = st.drawCalls, triangles = st.triangles;
    for (auto _ : state)
        screen.world.Frame(kStep);
    ReportDraws(state, *renderer, frames, calls, triangles);
}
BENCHMARK(BM_LobbySteadyFrame)->ArgName("null_renderer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
