#pragma once
// Every message text the link writes to the log passes through Redact first, so that session
// tokens and the Telegram launch data never reach a log file. The values of the keys below are
// replaced by "***" wherever they stand: at any depth, in any letter case (the record reader
// matches keys that way too), inside a JSON text carried in a string, and in text that is not valid
// JSON at all (a cut-off message is logged as it came).
#include <string>
#include <string_view>

inline constexpr std::string_view kRedactedKeys[] = {
    "accessToken", "refreshToken", "szToken", "szIdToken", "szAccessToken", "szRefreshToken", "initData",
};

std::string Redact(std::string_view text);
