// The program itself, timed as whole processes: `tolvane` started as a player starts it, headless.
//
// BM_Start: the program's start and one frame (`--seconds 0`), against `true` started the same
// way in turn with it, so what the figure shows is the program's own start over the cost of any
// process (goal: 30 ms or less over it).
// BM_HeadlessHour: an emulated hour of the full table (`--seconds 3600`: the rounds, the shows,
// the lotto machine), against its 1.5 s goal, with the peak memory of the process. When
// TOLVANE_BENCH_BASELINE names another build of the program, that build runs the same hour in
// turn with this one and the ratio of the two is given too.
//
// Each figure is the median of the runs; the counters ending in "_ratio" compare it with its
// baseline (below 1 is better than the baseline).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FrameStats.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs a command to its end with its output thrown away, timed from outside.
Run RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            run.peakMiB = double(usage.ru_maxrss) / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    return run;
}

// A data folder of the bench's own, so that no run reads the player's preferences.
struct DataDir {
    fs::path path = fs::temp_directory_path() / ("tolvane-bench-" + std::to_string(::getpid()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::vector<std::string> Program(const std::string& binary, const DataDir& data, int seconds) {
    return {binary,   "--headless", "--seconds",  std::to_string(seconds),
            "--seed", "42",         "--data-dir", data.path.string()};
}

double Median(const std::vector<double>& values) {
    return bench::Percentile(values, 0.5);
}

void BM_Start(benchmark::State& state) {
    constexpr double kGoalOverTrueMs = 30.0;
    DataDir data;
    const auto program = Program(TOLVANE_BINARY, data, 0);
    RunProcess(program); // the first start fills the data folder and the file cache
    std::vector<double> wallMs, cpuMs, trueMs, overMs;
    for (auto _ : state) {
        const Run a = RunProcess(program);
        const Run b = RunProcess({"true"});
        if (!a.ok || !b.ok) {
            state.SkipWithError("the program or true failed");
            break;
        }
        wallMs.push_back(a.wallSeconds * 1e3);
        cpuMs.push_back(a.cpuSeconds * 1e3);
        trueMs.push_back(b.wallSeconds * 1e3);
        overMs.push_back((a.wallSeconds - b.wallSeconds) * 1e3);
        state.SetIterationTime(a.wallSeconds);
    }
    state.counters["start_ms"] = Median(wallMs);
    state.counters["cpu_ms"] = Median(cpuMs);
    state.counters["true_ms"] = Median(trueMs);
    state.counters["over_true_ms"] = Median(overMs);
    state.counters["over_true_vs_goal_ratio"] = Median(overMs) / kGoalOverTrueMs;
}
BENCHMARK(BM_Start)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_HeadlessHour(benchmark::State& state) {
    constexpr double kGoalSeconds = 1.5;
    DataDir data;
    const auto program = Program(TOLVANE_BINARY, data, 3600);
    const char* baselineBinary = std::getenv("TOLVANE_BENCH_BASELINE");
    const bool withBaseline = baselineBinary && *baselineBinary;
    const auto baseline = withBaseline ? Program(baselineBinary, data, 3600) : std::vector<std::string>{};
    std::vector<double> wall, cpu, peak, baseWall, wallRatio, cpuRatio;
    for (auto _ : state) {
        const Run a = RunProcess(program);
        if (!a.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        wall.push_back(a.wallSeconds);
        cpu.push_back(a.cpuSeconds);
        peak.push_back(a.peakMiB);
        state.SetIterationTime(a.wallSeconds);
        if (withBaseline) {
            const Run b = RunProcess(baseline);
            if (b.ok) {
                baseWall.push_back(b.wallSeconds);
                wallRatio.push_back(a.wallSeconds / b.wallSeconds);
                cpuRatio.push_back(a.cpuSeconds / b.cpuSeconds);
            }
        }
    }
    state.counters["hour_s"] = Median(wall);
    state.counters["cpu_s"] = Median(cpu);
    state.counters["peak_MiB"] = Median(peak);
    state.counters["vs_goal_ratio"] = Median(wall) / kGoalSeconds;
    if (!wallRatio.empty()) {
        state.counters["baseline_hour_s"] = Median(baseWall);
        state.counters["vs_baseline_ratio"] = Median(wallRatio);
        state.counters["vs_baseline_cpu_ratio"] = Median(cpuRatio);
    }
}
BENCHMARK(BM_HeadlessHour)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
