#pragma once
// Short notices that a phone shows over the game for a moment. The desktop has no such layer: a
// toast is logged, and handed to whoever registered to show it (the status bar of the dialog
// layer does). Without a registered hook the log line is all there is.
//
// One hook for the process; the component that sets it clears it when it goes away.
#include <functional>
#include <string_view>

namespace engine {

class Toast {
public:
    using ShowHook = std::function<void(std::string_view text)>;
    using CancelHook = std::function<void()>;

    // Logs "> Toast : <text>" and passes the text to the show hook.
    static void Show(std::string_view text);
    // Takes the last toast off the screen (the cancel hook), if one is shown.
    static void Cancel();

    static void SetHooks(ShowHook show, CancelHook cancel = {});
    static void ClearHooks();
};

} // namespace engine
