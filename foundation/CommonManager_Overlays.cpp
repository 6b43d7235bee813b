// The shell's overlays: the curtain of a table change, the operator overlay with its frame-rate
// display, and the device's toasts and installed-app test.
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/Global.h"
#include "foundation/TableHooks.h"
#include "platform/core/Log.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/Toast.h"

namespace {

// The left half travels between x = -960 (open) and 1 (closed), the right half between 960 and -1.
// When shut, each has gone one unit past x = 0.
constexpr float kSlideOpenX = 960.0f;
constexpr float kSlideClosedX = 1.0f;

// Puts a curtain half at the start of a move from `from` to `to` along x and plays it.
void PlaySlide(engine::ui::TweenPosition* tween, float from, float to) {
    // A missing half is skipped, so the other half and the table change still go ahead.
    if (!tween) return;
    tween->from = {from, 0.0f, 0.0f};
    tween->to = {to, 0.0f, 0.0f};
    // One tween serves both closing and opening, so its ends are rewritten first and it is then
    // rewound to start from the new `from`.
    tween->ResetToBeginning();
    tween->PlayForward();
}

} // namespace

// --- curtain ---

void CommonManager::ChangeRoomSlide(int roomIndex) {
    // A second change while one runs is refused: restarting between the leave and the entry
    // would leave the table with ROOM_ID at -1.
    if (IsRoomSlideRunning()) {
        // The refused request is dropped, not queued, and the caller gets no result.
        engine::LogWarning(fmt::format("# ChangeRoomSlide({0}) : a table change is under way", roomIndex));
        return;
    }
    m_roomSlide = StartCoroutine(coChangeRoomSlide(roomIndex));
}

// Closes the curtain, swaps the table behind it and opens it again after about 1.1 s (0.5 + 0.1 +
// 0.5). For the middle 0.1 s ROOM_ID is -1, and DataManager::pROOM() throws if it is called then.
engine::Routine CommonManager::coChangeRoomSlide(int roomIndex) {
    LoadingStart();
    co_await engine::Seconds{0.5};
    // The leave runs while ROOM_ID still names the old table, and the entry below runs once it
    // names the new one. The table is looked up afresh each time because it may be gone after a
    // wait.
    if (auto* table = FindShellHook<TableHub>()) table->RoomInOut(true, true);
    Global::instance()->ROOM_ID = -1;
    co_await engine::Seconds{0.1};
    Global::instance()->ROOM_ID = roomIndex;
    if (auto* table = FindShellHook<TableHub>()) table->RoomInOut(false, false);
    co_await engine::Seconds{0.5};
    LoadingEnd();
}

void CommonManager::ChangeSlide() {
    // Here a second call restarts the curtain. The stopped routine never reaches its LoadingEnd,
    // so the new one does the opening.
    StopCoroutine(m_slide);
    m_slide = StartCoroutine(coChangeSlide());
}

engine::Routine CommonManager::coChangeSlide() {
    LoadingStart();
    const engine::ui::TweenPosition* left = m_LoadingSlide.twLeft.Get();
    co_await engine::Seconds{left ? left->duration : 0.0};
    // The curtain stays shut for one second after the left half has arrived: with a tween of 0.5 s
    // it opens at 1.5 s. Without a left half only this second is waited.
    co_await engine::Seconds{1.0};
    LoadingEnd();
}

// Only starts the closing move and returns at once. The caller must wait for it and later call
// LoadingEnd, or the curtain stays shut.
void CommonManager::LoadingStart() {
    PlaySlide(m_LoadingSlide.twLeft.Get(), -kSlideOpenX, kSlideClosedX);
    PlaySlide(m_LoadingSlide.twRight.Get(), kSlideOpenX, -kSlideClosedX);
}

void CommonManager::LoadingEnd() {
    PlaySlide(m_LoadingSlide.twLeft.Get(), kSlideClosedX, -kSlideOpenX);
    PlaySlide(m_LoadingSlide.twRight.Get(), -kSlideClosedX, kSlideOpenX);
}

// --- operator overlay ---

void CommonManager::UpdateAdminMode() {
    const bool on = Global::instance()->IS_ADMIN_MODE();
    if (engine::GameObject* root = m_Admin.objRoot.Get()) root->SetActive(on);
    // The old measuring loop is stopped before another may start, so repeated calls leave one loop
    // at most.
    StopCoroutine(m_fpsRoutine);
    m_fpsRoutine = {};
    if (on) m_fpsRoutine = StartCoroutine(coUpdateFps());
}

void CommonManager::AdminLog(int line, const std::string& text) {
    if (!Global::instance()->IS_ADMIN_MODE()) return;
    if (line < 1 || line > static_cast<int>(m_Admin.labelAdminLogs.size())) return;
    if (engine::ui::Label* label = m_Admin.labelAdminLogs[static_cast<std::size_t>(line - 1)].Get())
        label->SetText(text);
}

void CommonManager::AdminLog(const std::string& text) {
    // Appends to the text already shown, where the numbered form replaces its line.
    if (engine::ui::Label* label = m_Admin.labelLog.Get()) label->SetText(label->text() + text + "\n\r");
}

engine::Routine CommonManager::coUpdateFps() {
    if (engine::GameObject* root = m_System.objRoot.Get()) root->SetActive(true);
    const engine::Clock& clock = world().clock();
    double last = clock.realtimeSinceStartup();
    std::uint64_t frames = clock.frameCount();

    while (Global::instance()->IS_ADMIN_MODE()) {
        co_await engine::NextFrame{};
        // The mode can be switched off during the wait, so it is tested again before the labels
        // are touched.
        if (!Global::instance()->IS_ADMIN_MODE()) break;
        // `last` and `frames` stay put until the interval has passed, so the rate is an average
        // over the whole span: 45 frames in 2 s give 22.5, shown as 22.
        if (clock.realtimeSinceStartup() - last < UPDATE_INTERVAL) continue;
        const double now = clock.realtimeSinceStartup();
        const std::uint64_t frameCount = clock.frameCount();
        // Rounded to the nearest integer, halves to even.
        FramesPerSec = static_cast<int>(std::nearbyint(static_cast<double>(frameCount - frames) / (now - last)));
        last = now;
        frames = frameCount;

        if (engine::ui::Label* fps = m_System.labelFps.Get()) {
            fps->SetText(fmt::format("{0} fps", FramesPerSec));
            // The rounded figure picks the colour: red up to 9, yellow from 10 to 29, white from
            // 30. A rate of 29.6 therefore counts as 30 and is white.
            fps->color = FramesPerSec < 10   ? engine::Color::Bytes(255, 0, 0)
                         : FramesPerSec < 30 ? engine::Color::Bytes(255, 235, 4)
                                             : engine::Color::White();
        }
        if (engine::ui::Label* memory = m_System.labelMemory.Get()) memory->SetText("-");
    }
    if (engine::GameObject* root = m_System.objRoot.Get()) root->SetActive(false);
}

// --- device ---

void CommonManager::ShowToast(const std::string& text) { engine::Toast::Show(text); }

void CommonManager::CancelToast() { engine::Toast::Cancel(); }

bool CommonManager::IsAppInstalled(std::string_view packageId) {
    try {
        return engine::InstalledApps::IsInstalled(packageId);
    } catch (const std::exception& e) {
        // A failed query is logged and answered as not installed, so callers need no handler for
        // standard exceptions.
        engine::LogError(fmt::format("exception{0}", e.what()));
        return false;
    }
}
