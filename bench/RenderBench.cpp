// Drawing cost with the real SDL renderer into memory (software, no display):
//  - one frame of 500 sprites and 100 labels, with the text pictures cached (steady) and with
//    every label's text new each frame (each line laid out and rasterised again);
//  - a full 1080 x 1920 lobby screen with a yes/no dialog over it, built from its description,
//    laid out and drawn in its first frame (text cache cold), and its steady frame after that;
//    each also with the null renderer, which leaves out only the pixel filling.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/MsgBox.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/SdlRenderer.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"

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
            go->transform.localPosition = {-513.0f + float(i % 20) * 54.0f, -922.0f + float(i / 20) * 76.8f, 0};
            auto* s = go->AddComponent<Sprite>();
            s->SetSpriteName(names[i % 6]);
            // The rounded boxes and buttons are nine-sliced, as panels and buttons are.
            if (i % 6 == 3 || i % 6 == 5) s->type = SpriteType::Sliced;
            s->SetSize(64, 64);
            s->depth = i % 3;
        }
        for (int i = 0; i < 100; ++i) {
            auto* go = world.CreateObject("Label" + std::to_string(i), root);
            go->transform.localPosition = {-405.0f + float(i % 4) * 270.0f, -912.0f + float(i / 4) * 76.0f, 0};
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
            for (int i = 0; i < 100; ++i) field.labels[std::size_t(i)]->SetText(SpriteField::Text(i, round));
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

// The lobby screen laid out in data: a header with the player's purse, a room list of twelve rows
// arranged by a grid (each a sliced box, a chip icon, three labels and an enter button), a chat
// box, and a bottom bar of five tab buttons. It is built under the shipped Lobby scene's root.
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
        <Object name="Title" position="-150 25"><Label text="Room )" + n +
               R"( [00ff96]Open[-]" fontSize="38" depth="2" width="420" overflow="ShrinkContent"/></Object>
        <Object name="Stakes" position="-150 -30"><Label text="Min bet )" + std::to_string(100 * (i + 1)) +
               R"(" fontSize="28" depth="2"/></Object>
        <Object name="Players" position="200 0"><Label text=")" + std::to_string(3 + i) +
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
      <Object name="Text"><Label text=")" + tabs[i] + R"(" fontSize="34" depth="1"/></Object>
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

struct LobbyDescriptions {
    engine::SceneDescription lobby = engine::SceneDescription::Load("Scenes/Lobby", engine::SceneDescription::Kind::Scene);
    engine::SceneDescription content =
        engine::SceneDescription::Parse(LobbyContent(), "LobbyContent", engine::SceneDescription::Kind::Template);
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
    for (auto _ : state) screen.world.Frame(kStep);
    ReportDraws(state, *renderer, frames, calls, triangles);
}
BENCHMARK(BM_LobbySteadyFrame)->ArgName("null_renderer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
