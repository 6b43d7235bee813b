/*
 * Compares engine::ParseJson with the JSON library's own parser on valid text, then checks the
 * exact error text for broken or deeply nested input. The throwing and the non-throwing parse must
 * report the same reason. DescribeJson is checked to give a value's kind, with a size where it has
 * one, but not its content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Json.h"

namespace {

using Json = nlohmann::ordered_json;

// Nested(2, "1") gives [[1]].
std::string Nested(std::size_t levels, const std::string& inner = "") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

TEST(JsonTest, ReadsWhatTheLibraryReads) {
    // Key order, duplicate keys (the last wins), every value kind and escapes.
    const std::string texts[] = {
        R"({"b":1,"a":[true,false,null,-3,18446744073709551615,0.5,"x\u0041\n"],"c":{"d":{}},"b":2})",
        R"([])",
        R"("text")",
        R"( 12 )",
        Nested(64),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::ParseJson<Json>(text).dump(), Json::parse(text).dump());
    }
}

TEST(JsonTest, RefusesBadTextAndDeepNesting) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Byte positions count from 1. In "not json" the first wrong letter is byte 2, and text that
    // ends too early reports one past its last byte, so five bytes of an open object give byte 6.
    // Objects count as levels too: one object around 64 arrays makes 65.
    const Case cases[] = {
        {"not json", "not valid JSON (byte 2)"},
        {"", "not valid JSON (byte 1)"},
        {R"({"a":1} x)", "not valid JSON (byte 9)"},
        {R"({"a":)", "not valid JSON (byte 6)"},
        {Nested(65), "nested deeper than 64 levels"},
        {"{\"a\":" + Nested(64) + "}", "nested deeper than 64 levels"},
        // A message of some 40 KB, far under the frame cap: read as it stood, it crashed the
        // program when the value was later copied or printed.
        {R"({"Cmd":"BroadTimeBet","Data":)" + Nested(20000) + R"(,"szError":""})",
         "nested deeper than 64 levels"},
        {Nested(200000, "1"), "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The longest text has 400001 bytes, so only its start goes into the trace.
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            engine::ParseJson<Json>(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        std::string why;
        EXPECT_FALSE(engine::TryParseJson<nlohmann::json>(c.text, &why));
        EXPECT_EQ(why, c.error);
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(engine::TryParseJson<Json>("[\"" + std::string(1000, '[') + "\"]"));
}

TEST(JsonTest, DescribesAValueWithoutItsContent) {
    // The wording follows the count: 3 elements, but 1 element.
    EXPECT_EQ(engine::DescribeJson(Json::parse(R"({"a":1,"b":[2]})")), "object of 2 members");
    EXPECT_EQ(engine::DescribeJson(Json::parse("[1,2,3]")), "array of 3 elements");
    EXPECT_EQ(engine::DescribeJson(Json("secret")), "string of 6 bytes");
    EXPECT_EQ(engine::DescribeJson(Json::parse("[[]]")), "array of 1 element");
    EXPECT_EQ(engine::DescribeJson(Json(5)), "number");
    EXPECT_EQ(engine::DescribeJson(Json(true)), "boolean");
    EXPECT_EQ(engine::DescribeJson(Json()), "null");
}

} // namespace
