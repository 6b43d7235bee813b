#include "tests/e2e/ScreenTour.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widget.h"

namespace e2e {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool Matches(const std::string& pattern, const std::string& text) {
    return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

} // namespace

ScreenTour::ScreenTour(engine::World& world) : m_world(world) {
    // Every frame drawn as the program draws it, so that each state is drawn as play reached it.
    if (auto* ui = engine::ui::UISystem::Find(world)) ui->drawEachFrame = true;
    const char* dir = std::getenv("TOLVANE_TOUR_DIR");
    m_dir = dir && *dir ? dir : (std::filesystem::temp_directory_path() / "tolvane-tour").string();
    std::filesystem::create_directories(m_dir);

    std::ifstream file(TOLVANE_TOUR_ALLOWANCES);
    EXPECT_TRUE(file) << "no allowance file at " << TOLVANE_TOUR_ALLOWANCES;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        text = Trim(text.substr(0, text.find('#')));
        if (text.empty()) continue;
        const auto a = text.find(';'), b = a == std::string::npos ? a : text.find(';', a + 1);
        Allowance entry;
        entry.line = line;
        if (b != std::string::npos) {
            entry.state = Trim(text.substr(0, a));
            entry.finding = Trim(text.substr(a + 1, b - a - 1));
            entry.reason = Trim(text.substr(b + 1));
        }
        EXPECT_FALSE(entry.state.empty() || entry.finding.empty() || entry.reason.empty())
            << "allowance line " << line << " needs a state, a finding and a reason: " << text;
        m_allowances.push_back(entry);
    }
}

ScreenTour::~ScreenTour() {
    for (const Allowance& a : m_allowances) {
        // An entry for one named state is checked where that state is looked at; a pattern over
        // several states may be used by plays run apart, so it is not.
        const bool named = a.state.find_first_of("*?[") == std::string::npos;
        const bool looked = std::find(m_states.begin(), m_states.end(), a.state) != m_states.end();
        EXPECT_TRUE(a.used || !named || !looked) << "allowance line " << a.line << " (" << a.state << " ; "
                                                 << a.finding << ") matched no finding: remove it";
    }
}

engine::ui::ScreenCheck ScreenTour::Look(const std::string& state) {
    m_states.push_back(state);
    auto* ui = engine::ui::UISystem::Find(m_world);
    EXPECT_NE(ui, nullptr);
    engine::ui::ScreenCheck check = engine::ui::ScreenCheck::Capture(*ui);
    const std::string base = (std::filesystem::path(m_dir) / state).string();
    EXPECT_TRUE(ui->renderer() && ui->renderer()->SaveScreenshot(base + ".png")) << state;

    std::ofstream notes(base + ".txt");
    int open = 0;
    for (const engine::ui::Finding& f : check.Lint()) {
        const std::string key = f.Key();
        auto allowed = std::find_if(m_allowances.begin(), m_allowances.end(), [&](const Allowance& a) {
            return Matches(a.state, state) && Matches(a.finding, key);
        });
        if (allowed != m_allowances.end()) {
            allowed->used = true;
            notes << "allowed  " << key << " (" << f.detail << ") : " << allowed->reason << "\n";
            continue;
        }
        ++open;
        notes << "FINDING  " << key << " (" << f.detail << ")\n";
        ADD_FAILURE() << "[" << state << "] " << key << " (" << f.detail << ")";
    }
    // What the frame handed the renderer to fill, in whole screens of the output: drawn whole,
    // and the next frame as the program draws it (only where the picture changed).
    const engine::Renderer& r = *ui->renderer();
    const double screen = std::max(1.0, double(r.outputWidth()) * r.outputHeight());
    const double whole = r.stats().framePixels;
    // What opaque draws hide is left out of a frame: drawn in full, the picture is the same.
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(ui->renderer())) {
        const std::vector<std::uint32_t> shown = sdl->ReadPixels();
        ui->hideCovered = false;
        ui->Draw();
        ui->hideCovered = true;
        const std::vector<std::uint32_t> full = sdl->ReadPixels();
        std::size_t differ = shown.size() == full.size() ? 0 : std::max(shown.size(), full.size());
        for (std::size_t i = 0; i < std::min(shown.size(), full.size()); ++i)
            differ += shown[i] != full[i];
        if (differ) sdl->SaveScreenshot(base + "-in-full.png");
        EXPECT_EQ(differ, 0u) << state << ": pixels that the draws left out under opaque ones would change, "
                              << base << "-in-full.png";
        ui->Draw();
    }
    // The frames after it, as the program draws them (a frame where nothing changed fills none).
    constexpr int kFrames = 30;
    double next = 0, sum = 0, most = 0;
    for (int f = 0; f < kFrames; ++f) {
        const std::size_t drawn = r.stats().frames;
        m_world.Frame(1.0 / 60.0);
        const double pixels = r.stats().frames == drawn ? 0.0 : r.stats().framePixels;
        if (f == 0) next = pixels;
        sum += pixels;
        most = std::max(most, pixels);
    }
    std::cout << "[ screen ] " << state << " : " << check.draws().size() << " draws, " << std::lround(whole)
              << " pixels submitted (" << std::fixed << std::setprecision(1) << whole / screen
              << " screens; the next frame " << next / screen << ", the next " << kFrames << " "
              << sum / kFrames / screen << " a frame, at most " << most / screen << "), " << open
              << " findings, " << base << ".png\n";
    std::cout.unsetf(std::ios::floatfield);
    return check;
}

float ScreenTour::SeenAny(const engine::ui::ScreenCheck& check, const engine::GameObject& object) {
    float seen = 0;
    for (const auto* widget : object.GetComponentsInChildren<engine::ui::Widget>())
        seen = std::max(seen, check.Seen(*widget));
    return seen;
}

} // namespace e2e
