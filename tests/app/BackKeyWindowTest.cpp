// The back key in a real window: the program runs with an SDL window on a virtual X display
// (Xvfb), and Escape is pressed and released through SDL's own event queue while the program's
// frame loop runs at real time; the releases are timed by the program's frames, never by the
// clock. Skipped where no Xvfb is installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Options.h"
#include "app/Program.h"
#include "foundation/CommonManager.h"
#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SdlEvents.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::string FindXvfb() {
    for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (::access(path, X_OK) == 0) return path;
    return {};
}

// An Xvfb server on a display number it picks itself; DISPLAY points at it while it lives.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        m_display = ":" + number;
        ::setenv("DISPLAY", m_display.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool ok() const { return !m_display.empty(); }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The program in a window for at most `seconds`, with `presses` Escape releases. The releases
// follow the program's own frames, read from its log on its thread: the first is queued once its
// frame loop is about to start, each later one once the toast of the one before has been shown.
// So the second release reaches the frame after the first one's toast however slowly a loaded
// machine runs the frames, and two releases never land in one frame.
struct WindowRun {
    int exitCode = -1;
    double gameSeconds = 0;
    int toasts = 0;
    bool windowed = false;
};

WindowRun RunWithEscapes(int presses, double seconds) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tolvane-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppOptions options;
    options.seconds = seconds;
    options.seed = 1;
    options.dataDir = dir.string();
    testing_support::LogCapture log;
    WindowRun run;
    int released = 0;
    const int keys = engine::AddLogSink([&](engine::LogLevel, std::string_view line) {
        if (released >= presses) return;
        const bool started = released == 0 && line.starts_with("> Tolvane started in ");
        const bool toast = released > 0 && line.find(CommonManager::BACK_KEY_TOAST) != std::string_view::npos;
        if (!started && !toast) return;
        testing_support::PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
        testing_support::PushKey(SDL_KEYUP, SDLK_ESCAPE);
        ++released;
    });
    {
#if defined(__SANITIZE_ADDRESS__)
        // A real window makes SDL load the desktop's message-bus and X libraries, which keep
        // memory until the process ends: what they allocate during this run is not the program's
        // leak, so the sanitizer build's leak checker leaves this thread's allocations alone here.
        __lsan::ScopedDisabler systemLibraries;
#endif
        Program program(options);
        run.exitCode = program.Run();
        run.gameSeconds = program.world().clock().time();
        run.windowed = !log.Contains("# No display");
    }
    engine::RemoveLogSink(keys);
    run.toasts = log.Count(CommonManager::BACK_KEY_TOAST);
    std::filesystem::remove_all(dir);
    return run;
}

} // namespace

TEST(BackKeyWindow, TwoReleasesWithinASecondQuitAndOneShowsTheToast) {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb installed";
    VirtualDisplay display(xvfb);
    ASSERT_TRUE(display.ok());

    // A second release in the frame after the first one's toast: the program quits long before
    // its 8 s are up.
    const WindowRun twice = RunWithEscapes(2, 8);
    ASSERT_TRUE(twice.windowed);
    EXPECT_EQ(twice.exitCode, 0);
    EXPECT_LT(twice.gameSeconds, 5.0);
    EXPECT_EQ(twice.toasts, 1);

    // One release: the toast, and the program runs on to its end.
    const WindowRun once = RunWithEscapes(1, 3);
    ASSERT_TRUE(once.windowed);
    EXPECT_EQ(once.toasts, 1);
    EXPECT_GE(once.gameSeconds, 3.0 - 1e-6);
}
