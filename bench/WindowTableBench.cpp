// The windowed table at 60 frames a second: the program itself (`tolvane` as it starts with no
// options: the scene "Lobby" with the emulator, the player seated) in a real 540 x 960 SDL window,
// run by the program's own run loop on real time (its pacing and sleep), beside a bare window
// loop in the same run: a 540 x 960 window that clears, fills itself once and presents at the
// same pacing, as bench_bare_window does. The bare loop runs before the table and again after it,
// so a machine busy with other work shows in the baseline as well.
//
// Every frame's interval (from the start of the frame before to this one's: what the player sees)
// and work (the frame itself, drawing and presenting included) are recorded. Printed per part:
// frames, frames a second, the p50, p99, p99.9 and longest interval, the share of intervals over
// 20 ms (the goal at 540 x 960: under 1 %), the work's p50, p99 and longest, the share of frames
// that drew a picture and their work's p50, and the processor time used as a share of one core
// (this process's, the sound's thread included; the X server's own work, which shows the picture,
// is not in it); then the table's frames over 20 ms, each with the frame before it.
//
// In a virtual X display (Xvfb, as the window tests start one), from the repository's folder
// (SDL_RENDER_DRIVER and SDL_AUDIODRIVER are set to "software" and "dummy" unless given):
//   export SDL_RENDER_DRIVER=software
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/ci/bench/bench_window_table --seconds 120
// Options: --seconds N (the table's real seconds, default 120: the first lotto and ranker shows
// and several rounds), --baseline-seconds N (each of the two bare parts, default 15), --seed N
// (the table's random source, default 1).
#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "bench/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongFrameMs = 20.0;

// One frame: its timing, whether it drew a picture, when it began (seconds from the part's first
// frame) and the table's round phase (PlayStatusType; -1 for the bare loop).
struct Sample {
    FrameTiming timing;
    bool drawn = true;
    double at = 0;
    int phase = -1;
};

struct Part {
    std::vector<Sample> frames;
    double cpuSeconds = 0;
};

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The bare loop, paced as the program's run loop paces its frames: each one starts a frame after
// the one before started, or at once when that one ran late.
bool RunBareWindow(double seconds, Part& part) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return false;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    const double cpuBefore = CpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    auto last = begin;
    while (std::chrono::duration<double>(last - begin).count() < seconds) {
        std::this_thread::sleep_until(last + frame);
        const auto start = std::chrono::steady_clock::now();
        const double interval = std::chrono::duration<double>(start - last).count();
        last = start;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderPresent(renderer);
        const double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        part.frames.push_back({{interval, work}, true, std::chrono::duration<double>(start - begin).count()});
    }
    part.cpuSeconds = CpuSeconds() - cpuBefore;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return true;
}

struct TableRun {
    bool windowed = false;
    bool seated = false;
    double seatedAfter = 0; // real seconds from the first frame
    int rounds = 0;         // dice thrown by the emulator
    int width = 0, height = 0;
    std::string renderer;
};

// The program as `tolvane --seconds N --seed S` runs it, with its data folder in a fresh
// temporary folder.
bool RunTable(double seconds, std::uint64_t seed, Part& part, TableRun& run) {
    std::string folder = (std::filesystem::temp_directory_path() / "bench-window-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return false;
    }
    AppOptions options;
    options.seconds = seconds;
    options.seed = seed;
    options.dataDir = folder;
    double elapsed = 0; // from the first frame's start to the last one's
    const int sink = engine::AddLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.starts_with("> Renderer ")) run.renderer = std::string(line.substr(11));
        if (line.starts_with("> Tolvane started in ")) run.windowed = !line.ends_with("(headless)");
        if (!run.seated && line.starts_with("> Table ") && line.ends_with(" entered")) {
            run.seated = true;
            run.seatedAfter = elapsed;
        }
        if (line.starts_with("$ Dice : ")) ++run.rounds;
    });
    engine::SetLogToStderr(false);
    part.frames.reserve(std::size_t(seconds * 70) + 100);
    int exitCode = 0;
    {
        Program program(options);
        std::size_t lastDrawn = 0;
        program.SetFrameObserver([&](const FrameTiming& timing) {
            if (!part.frames.empty()) elapsed += timing.interval;
            Sample sample{timing, false, elapsed};
            const engine::Renderer* renderer = engine::ui::UISystem::Of(program.world()).renderer();
            if (renderer) {
                sample.drawn = renderer->stats().frames != lastDrawn;
                lastDrawn = renderer->stats().frames;
                run.width = renderer->outputWidth();
                run.height = renderer->outputHeight();
            }
            const LobbyManager* lobby = LobbyManager::Find();
            if (lobby) sample.phase = static_cast<int>(lobby->m_eStatus);
            part.frames.push_back(sample);
        });
        const double cpuBefore = CpuSeconds();
        exitCode = program.Run();
        part.cpuSeconds = CpuSeconds() - cpuBefore;
    }
    engine::SetLogToStderr(true);
    engine::RemoveLogSink(sink);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (exitCode != 0) std::fprintf(stderr, "the program stopped with %d\n", exitCode);
    return exitCode == 0;
}

double Ms(double seconds) {
    return seconds * 1000.0;
}

double LongShare(const std::vector<double>& intervalsMs) {
    if (intervalsMs.empty()) return 0;
    const auto longFrames =
        std::count_if(intervalsMs.begin(), intervalsMs.end(), [](double ms) { return ms > kLongFrameMs; });
    return 100.0 * double(longFrames) / double(intervalsMs.size());
}

struct Figures {
    double fps = 0, p50 = 0, p99 = 0, p999 = 0, max = 0, longPct = 0;
};

Figures Summarise(const Part& part) {
    std::vector<double> intervals;
    double total = 0;
    for (const Sample& s : part.frames) {
        intervals.push_back(Ms(s.timing.interval));
        total += s.timing.interval;
    }
    Figures f;
    if (intervals.empty()) return f;
    f.fps = total > 0 ? double(intervals.size()) / total : 0;
    f.p50 = bench::Percentile(intervals, 0.5);
    f.p99 = bench::Percentile(intervals, 0.99);
    f.p999 = bench::Percentile(intervals, 0.999);
    f.max = *std::max_element(intervals.begin(), intervals.end());
    f.longPct = LongShare(intervals);
    return f;
}

void PrintPart(const char* name, const Part& part) {
    const Figures f = Summarise(part);
    std::vector<double> work, drawnWork;
    double total = 0;
    for (const Sample& s : part.frames) {
        work.push_back(Ms(s.timing.work));
        if (s.drawn) drawnWork.push_back(Ms(s.timing.work));
        total += s.timing.interval;
    }
    const double workMax = work.empty() ? 0 : *std::max_element(work.begin(), work.end());
    std::printf("%-14s %7zu %6.1f %6.1f %6.1f %6.1f %7.1f %6.2f%%  %6.2f %6.2f %7.1f %6.1f%% %7.2f %5.0f%%\n",
                name, part.frames.size(), f.fps, f.p50, f.p99, f.p999, f.max, f.longPct,
                bench::Percentile(work, 0.5), bench::Percentile(work, 0.99), workMax,
                work.empty() ? 0 : 100.0 * double(drawnWork.size()) / double(work.size()),
                bench::Percentile(drawnWork, 0.5), total > 0 ? 100.0 * part.cpuSeconds / total : 0);
}

// The frames that came more than 20 ms after the one before, with that frame (the one that ran
// long, or slept long): when it began, its work, whether it drew, the round phase. A frame whose
// work stayed within a frame's time was late only because its sleep woke late: the machine's
// share, not the program's.
void PrintLongFrames(const Part& part) {
    constexpr std::size_t kShown = 12;
    std::size_t shown = 0, total = 0, lateWakes = 0;
    for (std::size_t i = 1; i < part.frames.size(); ++i) {
        if (Ms(part.frames[i].timing.interval) <= kLongFrameMs) continue;
        ++total;
        const Sample& before = part.frames[i - 1];
        if (before.timing.work <= kFrameSeconds) ++lateWakes;
        if (shown++ >= kShown) continue;
        std::printf("  %.1f ms after the frame at %.2f s (work %.1f ms, %s, round phase %d)\n",
                    Ms(part.frames[i].timing.interval), before.at, Ms(before.timing.work),
                    before.drawn ? "drawn" : "not drawn", before.phase);
    }
    if (total > kShown) std::printf("  and %zu more\n", total - kShown);
    std::printf(
        "  %zu frames over 20 ms: %zu after a frame whose work passed 16.7 ms, %zu after a late wake\n",
        total, total - lateWakes, lateWakes);
}

Part Joined(const Part& a, const Part& b) {
    Part joined = a;
    joined.frames.insert(joined.frames.end(), b.frames.begin(), b.frames.end());
    joined.cpuSeconds += b.cpuSeconds;
    return joined;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 120, baselineSeconds = 15;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--baseline-seconds") == 0)
            baselineSeconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--seconds N] [--baseline-seconds N] [--seed N]\n", argv[0]);
            return 2;
        }
    }
    // Given, the caller's choice stands (the figure is asked of the software renderer).
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    Part bareBefore, table, bareAfter;
    TableRun run;
    if (!RunBareWindow(baselineSeconds, bareBefore)) return 1;
    if (!RunTable(seconds, seed, table, run)) return 1;
    if (!RunBareWindow(baselineSeconds, bareAfter)) return 1;
    if (!run.windowed) {
        std::fprintf(stderr, "the program opened no window\n");
        return 1;
    }

    char seated[64] = "NOT seated";
    if (run.seated)
        std::snprintf(seated, sizeof seated, "seated at %.2f s, %d rounds thrown", run.seatedAfter,
                      run.rounds);
    std::printf("SDL_RENDER_DRIVER=%s; the table's renderer: %s; its output %d x %d; %s\n",
                std::getenv("SDL_RENDER_DRIVER"), run.renderer.empty() ? "?" : run.renderer.c_str(),
                run.width, run.height, seated);
    std::printf("%-14s %7s %6s %6s %6s %6s %7s %7s  %6s %6s %7s %7s %7s %6s\n", "ms", "frames", "fps", "p50",
                "p99", "p99.9", "max", ">20ms", "work50", "work99", "workmax", "drawn", "drawn50", "cpu");
    PrintPart("bare (before)", bareBefore);
    PrintPart("table", table);
    PrintPart("bare (after)", bareAfter);
    const Part bare = Joined(bareBefore, bareAfter);
    PrintPart("bare (both)", bare);
    const Figures t = Summarise(table), b = Summarise(bare);
    std::printf(
        "table / bare: fps %.3f, p99 %.2fx, p99.9 %.2fx, max %.2fx; over 20 ms %.2f%% against %.2f%%\n",
        Ratio(t.fps, b.fps), Ratio(t.p99, b.p99), Ratio(t.p999, b.p999), Ratio(t.max, b.max), t.longPct,
        b.longPct);
    std::printf("the table's frames over 20 ms:\n");
    PrintLongFrames(table);
    // The run loop's pacing starts a frame a frame after the last one started, so no loop paced
    // that way quite reaches 60.0: the bare loop's rate is the 60 fps of this machine.
    std::printf("goal (the bare loop's fps within 1%%, under 1%% of frames over 20 ms): %s\n",
                t.longPct < 1.0 && t.fps >= 0.99 * b.fps ? "met" : "missed");
    return 0;
}
