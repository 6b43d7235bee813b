#pragma once
// Every text the link writes to the log that may carry outside text (a message, a failure text,
// a command name, an address) passes through Redact first, so that session tokens and the
// Telegram launch data never reach a log file (nor the QR login's code). The values of the keys below are
// replaced by "***" wherever they stand, in any letter case (the record reader matches keys that way too):
// - in a JSON text, on its parsed form: at any depth, whatever escapes spell the key
//   ("sz\u0054oken"), and inside a JSON text carried in a string. A text with nothing to mask is
//   returned as it came; one with secrets comes back in compact form.
// - in text that is not JSON (a cut-off message is logged as it came), by a scan for quoted keys
//   followed by a colon;
// - in addresses anywhere in a text: the value of a query parameter "?token=" or "&accessToken=".
#include <string>
#include <string_view>

inline constexpr std::string_view kRedactedKeys[] = {
    "token",
    "accessToken",
    "refreshToken",
    "szToken",
    "szIdToken",
    "szAccessToken",
    "szRefreshToken",
    "initData",
    // The QR login's code: whoever holds it may poll for the session it is traded for.
    "szQid",
    // The operator grant's event code (an installation setting).
    "eventCode",
};

// Whether the key (a JSON key or a query parameter name) names a secret, ignoring letter case.
bool IsRedactedKey(std::string_view key);

std::string Redact(std::string_view text);
