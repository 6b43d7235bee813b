/*
 * Logs each toast and passes show and cancel calls to one process-wide pair of hooks, skipping an
 * empty one.
 */
#include "platform/device/Toast.h"

#include <fmt/format.h>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Hooks {
    Toast::ShowHook show;
    Toast::CancelHook cancel;
};

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

} // namespace

void Toast::Show(std::string_view text) {
    Log(fmt::format("> Toast : {}", text));
    // Copied: the hook may replace itself while it runs.
    if (ShowHook show = Installed().show) show(text);
}

void Toast::Cancel() {
    if (CancelHook cancel = Installed().cancel) cancel();
}

void Toast::SetHooks(ShowHook show, CancelHook cancel) {
    // Both hooks are replaced together, so leaving out the cancel hook drops the earlier one.
    Installed() = Hooks{std::move(show), std::move(cancel)};
}

void Toast::ClearHooks() {
    Installed() = Hooks{};
}

} // namespace engine
