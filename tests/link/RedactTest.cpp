#include <gtest/gtest.h>

#include "link/Redact.h"

TEST(Redact, MasksTheValuesOfTokenKeysOnly) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    const Case cases[] = {
        {R"({"szToken":"abc","szName":"Ann"})", R"({"szToken":"***","szName":"Ann"})"},
        {R"({"Data":{"accessToken" : "a\"b","refreshToken":"c"}})",
         R"({"Data":{"accessToken" : "***","refreshToken":"***"}})"},
        {R"({"SZIDTOKEN":"x","szaccesstoken":"y","SzRefreshToken":"z","initData":"q=1&hash=2"})",
         R"({"SZIDTOKEN":"***","szaccesstoken":"***","SzRefreshToken":"***","initData":"***"})"},
        // Numbers, nested values and nulls.
        {R"({"szToken":12345,"initData":{"a":"}"},"accessToken":null})",
         R"({"szToken":***,"initData":"***","accessToken":null})"},
        // A JSON text carried inside a string.
        {R"({"szMsg":"{\"szToken\":\"abc\",\"n\":1}"})", R"({"szMsg":"{\"szToken\":\"***\",\"n\":1}"})"},
        // Cut off in the middle of the value.
        {R"({"Cmd":"LoginToken","Data":{"szToken":"abc)", R"({"Cmd":"LoginToken","Data":{"szToken":"***)"},
        // Look-alikes stay: other keys, a token name used as a value, a longer key.
        {R"({"szTokenType":"a","szMsg":"szToken","x":"\"szToken\""})",
         R"({"szTokenType":"a","szMsg":"szToken","x":"\"szToken\""})"},
        {"plain text without keys", "plain text without keys"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Redact(c.text), c.redacted) << c.text;
}
