#pragma once
// The web page's calls back into the client, by object name and method name with one text
// argument, as a page sends them. Only these callbacks are reached:
//
//   "TelegramPlugin"  onEvent (event name)
//   "WebGLPlugin"     OnVisibilityChange (state), onOrientationChange (angle, an integer)
//   an object carrying UIInputWebGL or WebGLPromptInput, by its name (with the prompt's suffix
//   while the prompt is open): ReceiveInputFieldText (the typed text), OnOverlayInputClosed
//   the TON manager's object ("TonManager(Singleton)"): OnStatusChanged (a wallet as JSON, or
//   "null"), OnConnectError, OnSendedTransaction, OnSendTransactionError (the page's texts)
//
// Anything else (another object, another method, a target not in the scene, an angle that is not
// a number) is refused with a log line that names neither the argument nor, for an unknown
// object, the object; the page's texts are not the log's to keep.
#include <string_view>

class PageCallbacks {
public:
    static constexpr std::string_view kTelegramObject = "TelegramPlugin";
    static constexpr std::string_view kWebObject = "WebGLPlugin";

    // Returns whether a callback ran.
    static bool SendMessage(std::string_view objectName, std::string_view methodName,
                            std::string_view argument);
};
