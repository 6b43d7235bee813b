#include <gtest/gtest.h>

#include <string>

#include "wire/Redact.h"

TEST(Redact, MasksTheValuesOfTokenKeysOnly) {
    struct Case {
        std::string text;
        std::string redacted;
    };
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    const Case cases[] = {
        {R"({"szToken":"abc","szName":"Ann"})", R"({"szToken":"***","szName":"Ann"})"},
        // A text with secrets comes back compact; one without is kept byte for byte.
        {R"({"Data":{"accessToken" : "a\"b","refreshToken":"c"}})",
         R"({"Data":{"accessToken":"***","refreshToken":"***"}})"},
        {R"({ "Data" : { "n" : 1.50 } })", R"({ "Data" : { "n" : 1.50 } })"},
        {R"({"SZIDTOKEN":"x","szaccesstoken":"y","SzRefreshToken":"z","initData":"q=1&hash=2"})",
         R"({"SZIDTOKEN":"***","szaccesstoken":"***","SzRefreshToken":"***","initData":"***"})"},
        // The QR login's code.
        {R"({"Cmd":"QrPolling","Data":{"szQid":"q-1"}})", R"({"Cmd":"QrPolling","Data":{"szQid":"***"}})"},
        // Numbers, nested values and nulls.
        {R"({"szToken":12345,"initData":{"a":"}"},"accessToken":null})",
         R"({"szToken":"***","initData":"***","accessToken":null})"},
        // A key spelt with escapes is the same key once read.
        {R"({"Data":{"sz\u0054oken":"abc","\u0074oken":"d"}})",
         R"({"Data":{"szToken":"***","token":"***"}})"},
        // A JSON text carried inside a string.
        {R"({"szMsg":"{\"szToken\":\"abc\",\"n\":1}"})", R"({"szMsg":"{\"szToken\":\"***\",\"n\":1}"})"},
        // Cut off in the middle of the value, with plain and escaped keys.
        {R"({"Cmd":"LoginToken","Data":{"szToken":"abc)", R"({"Cmd":"LoginToken","Data":{"szToken":"***)"},
        {R"({"Cmd":"LoginToken","Data":{"sz\u0054oken":"abc)",
         R"({"Cmd":"LoginToken","Data":{"sz\u0054oken":"***)"},
        {R"({"szMsg":"{\"sz\\u0054oken\":\"abc\",)", R"({"szMsg":"{\"sz\\u0054oken\":\"***\",)"},
        // Too deep to read: the scan still masks.
        {R"({"szToken":"abc","d":)" + deep + "}", R"({"szToken":"***","d":)" + deep + "}"},
        // Query values in addresses, in plain text and inside JSON strings.
        {R"(Bad address "wss://h/api/ws?token=abc&x=1": bad port)",
         R"(Bad address "wss://h/api/ws?token=***&x=1": bad port)"},
        {"wss://h/api/ws?x=1&ACCESSTOKEN=abc#top", "wss://h/api/ws?x=1&ACCESSTOKEN=***#top"},
        {R"({"szUrl":"https://h/p?a=1&token=abc"})", R"({"szUrl":"https://h/p?a=1&token=***"})"},
        {"LoginToken?szToken=abc", "LoginToken?szToken=***"},
        // Look-alikes stay: other keys, a token name used as a value, a longer key.
        {R"({"szTokenType":"a","szMsg":"szToken","x":"\"szToken\""})",
         R"({"szTokenType":"a","szMsg":"szToken","x":"\"szToken\""})"},
        {"wss://h/?tokenId=5&itoken=1", "wss://h/?tokenId=5&itoken=1"},
        {"plain text without keys", "plain text without keys"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Redact(c.text), c.redacted) << c.text.substr(0, 80);
}
