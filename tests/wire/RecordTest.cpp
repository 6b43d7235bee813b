/*
 * Checks the rules by which WIRE_RECORD structs become JSON text and are filled from it again. The
 * sample structs give their fields recognisable defaults, so a test can tell a field that was read
 * from one that was left alone. Most reading tests go through one helper that parses a text and
 * builds a fresh Sample. Error cases compare the whole message, because the path to the bad value
 * is part of what is promised. The last tests cover splitting delimited text and UTC times.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "wire/Record.h"

namespace {

using wire::Json;

// Travels as its plain number. The tests pass 42 and 9 through it, so a value without a name here
// has to survive both directions; the fixed underlying type makes those casts well defined.
enum class Colour : int { Red = 1, Blue = 2 };

// The default of 7 shows whether a nested record was read or left alone, since a zeroed one would
// give 0. It has to stay an aggregate, because a test builds it as Inner{1, "a"}.
struct Inner {
    int nValue = 7;
    std::string szText;
    WIRE_RECORD(Inner, WIRE_FIELD(nValue), WIRE_FIELD(szText))
};

struct Sample {
    int nCount = 1;
    bool bFlag = false;
    double fRate = 0.5;
    std::string szName;
    std::optional<std::string> szMaybe;
    Colour eColour = Colour::Red;
    std::vector<int> nList;
    std::optional<std::vector<Inner>> pRows;
    std::optional<Inner> pInner;
    Inner pPlain;
    int nHidden = 3; // not in the list: never travels
    Json raw;
    // Listed as computed, so it is written (1 * 2 gives 2) but has no field to be read into.
    int Twice() const { return nCount * 2; }

    WIRE_RECORD(Sample, WIRE_FIELD(nCount), WIRE_FIELD(bFlag), WIRE_FIELD(fRate), WIRE_FIELD(szName),
                WIRE_FIELD(szMaybe), WIRE_FIELD(eColour), WIRE_FIELD(nList), WIRE_FIELD(pRows),
                WIRE_FIELD(pInner), WIRE_FIELD(pPlain), WIRE_FIELD(raw), WIRE_COMPUTED(Twice))
};

struct Stamp {
    wire::UtcTime dt{};
    WIRE_RECORD(Stamp, WIRE_FIELD(dt))
};

struct Empty {
    WIRE_RECORD(Empty)
};

// Passes no name for the root, so error paths begin at the field, and a root of the wrong kind is
// reported as "value".
Sample Read(const std::string& text) {
    return wire::FromJson<Sample>(Json::parse(text));
}

} // namespace

TEST(Record, WritesEveryListedFieldInOrderWithNulls) {
    // Compares the raw text, so key order counts as well as content: the keys must follow the
    // order of the field list, with the computed one last.
    EXPECT_EQ(wire::ToText(Sample{}),
              R"({"nCount":1,"bFlag":false,"fRate":0.5,"szName":"","szMaybe":null,"eColour":1,"nList":[],)"
              R"("pRows":null,"pInner":null,"pPlain":{"nValue":7,"szText":""},"raw":null,"Twice":2})");
    EXPECT_EQ(wire::ToText(Empty{}), "{}");

    Sample s;
    s.nHidden = 99;
    // An empty string inside an optional is a value and must be written as "", not as null.
    s.szMaybe = "";
    s.pRows = std::vector<Inner>{Inner{1, "a"}};
    s.eColour = static_cast<Colour>(42);
    Json j = wire::ToJson(s);
    EXPECT_FALSE(j.contains("nHidden"));
    EXPECT_EQ(j["szMaybe"], "");
    EXPECT_EQ(j["pRows"].dump(), R"([{"nValue":1,"szText":"a"}])");
    EXPECT_EQ(j["eColour"], 42);
}

TEST(Record, ReadsExactKeyFirstThenIgnoringCase) {
    // The exact key wins although the other spelling comes first in the text.
    EXPECT_EQ(Read(R"({"NCOUNT":9,"nCount":4})").nCount, 4);
    // Neither key matches exactly here, so the first one in the text supplies the 5.
    EXPECT_EQ(Read(R"({"ncount":5,"NCOUNT":6})").nCount, 5);
    EXPECT_EQ(Read(R"({"PPLAIN":{"NVALUE":3}})").pPlain.nValue, 3);
}

TEST(Record, MissingUnknownAndUntravellingKeysLeaveTheFields) {
    // None of the keys "other", "nHidden" and "Twice" may raise an error or change a field.
    Sample s = Read(R"({"other":1,"nHidden":99,"Twice":100,"szName":"Ann"})");
    EXPECT_EQ(s.szName, "Ann");
    EXPECT_EQ(s.nCount, 1);
    EXPECT_EQ(s.fRate, 0.5);
    EXPECT_EQ(s.nHidden, 3);
    EXPECT_EQ(s.pPlain.nValue, 7);
    EXPECT_FALSE(s.pInner.has_value());

    // Reading into a filled record keeps what the JSON does not name.
    Sample filled;
    filled.szName = "kept";
    wire::FromJson(Json::parse(R"({"nCount":8})"), filled);
    EXPECT_EQ(filled.szName, "kept");
    EXPECT_EQ(filled.nCount, 8);
}

TEST(Record, NullsAndLenientValues) {
    // 2.0 passes as an integer because it has no fraction, while 1.5 is refused in the error table
    // below. The empty object still creates pInner, filled with defaults, whereas null for pPlain
    // leaves its 7 in place.
    Sample s = Read(R"({"nCount":2.0,"eColour":9,"szName":null,"szMaybe":"","nList":null,"pPlain":null,)"
                    R"("pInner":{},"fRate":3,"raw":[1,{"a":2}]})");
    EXPECT_EQ(s.nCount, 2);
    EXPECT_EQ(static_cast<int>(s.eColour), 9);
    EXPECT_EQ(s.szName, "");
    ASSERT_TRUE(s.szMaybe.has_value());
    EXPECT_EQ(*s.szMaybe, "");
    EXPECT_TRUE(s.nList.empty());
    EXPECT_EQ(s.pPlain.nValue, 7);
    ASSERT_TRUE(s.pInner.has_value());
    EXPECT_EQ(s.pInner->nValue, 7);
    EXPECT_EQ(s.fRate, 3.0);
    EXPECT_EQ(s.raw.dump(), R"([1,{"a":2}])");

    Sample n = Read(R"({"szMaybe":null,"pRows":null})");
    EXPECT_FALSE(n.szMaybe.has_value());
    EXPECT_FALSE(n.pRows.has_value());
    // The two ends of the 32-bit range are still accepted; one step beyond either end is an error
    // in the next test.
    EXPECT_EQ(Read(R"({"nCount":2147483647})").nCount, 2147483647);
    EXPECT_EQ(Read(R"({"nCount":-2147483648})").nCount, -2147483648);
}

TEST(Record, WrongTypesAndOutOfRangeIntegersThrowWithThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is the path, a colon and the complaint. Array positions count from zero, so the
    // second row's bad number is reported at pRows[1].nValue.
    const Case cases[] = {
        {R"({"nCount":"5"})", "nCount: expected an integer, got string"},
        {R"({"nCount":null})", "nCount: expected an integer, got null"},
        {R"({"nCount":1.5})", "nCount: expected an integer, got number"},
        {R"({"nCount":2147483648})", "nCount: 2147483648 is out of the 32-bit integer range"},
        {R"({"nCount":-2147483649})", "nCount: -2147483649 is out of the 32-bit integer range"},
        {R"({"eColour":5000000000})", "eColour: 5000000000 is out of the 32-bit integer range"},
        {R"({"bFlag":1})", "bFlag: expected a boolean, got number"},
        {R"({"fRate":"1"})", "fRate: expected a number, got string"},
        {R"({"szName":5})", "szName: expected a string, got number"},
        {R"({"nList":{}})", "nList: expected an array, got object"},
        {R"({"nList":[1,"x"]})", "nList[1]: expected an integer, got string"},
        {R"({"pRows":[{},{"nValue":"x"}]})", "pRows[1].nValue: expected an integer, got string"},
        {R"({"pInner":[]})", "pInner: expected an object, got array"},
        {R"([1])", "value: expected an object, got array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Read(c.json);
            // Reached when nothing was thrown. It records a failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const wire::RecordError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        // The extra argument names the root, and that name is put in front of the path.
        wire::FromJson<Sample>(Json::parse(R"({"pPlain":{"nValue":true}})"), "Data");
        ADD_FAILURE() << "no error";
    } catch (const wire::RecordError& e) {
        EXPECT_STREQ(e.what(), "Data.pPlain.nValue: expected an integer, got boolean");
    }
}

TEST(Record, TextListsSplitIntoTheCallersParts) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> parts;
    };
    // A text with n commas has n + 1 parts, empty ones included: ",a,," has three commas and gives
    // four parts, and the empty text gives one empty part.
    const Case cases[] = {
        {"Ann,23,100", {"Ann", "23", "100"}},
        {"", {""}},
        {",a,,", {"", "a", "", ""}},
        {"a,b,c,d,e", {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wire::SplitText(c.text, ','), c.parts);
        // Room for three: the first three are filled and the count tells how many there are.
        std::array<std::string_view, 3> room{"x", "x", "x"};
        // The result is the full count even when it exceeds the room: "a,b,c,d,e" returns 5 but
        // stores a, b and c. With fewer parts, the unused slots must keep their "x".
        EXPECT_EQ(wire::SplitTextInto(c.text, ',', room), c.parts.size());
        for (std::size_t i = 0; i < room.size(); ++i)
            EXPECT_EQ(room[i], i < c.parts.size() ? c.parts[i] : "x") << i;
    }
}

TEST(Record, UtcTimesTravelAsIsoText) {
    // 2024 is a leap year, so the date is valid; the .123 is accepted but does not come back in
    // the written text.
    Stamp s = wire::FromJson<Stamp>(Json::parse(R"({"dt":"2024-02-29T23:59:58.123Z"})"));
    EXPECT_EQ(wire::ToText(s), R"({"dt":"2024-02-29T23:59:58Z"})");
    EXPECT_EQ(wire::ToText(Stamp{}), R"({"dt":"1970-01-01T00:00:00Z"})");
    // 2023 has no 29 February, so a well-shaped but impossible date must fail just like free text
    // or a number.
    for (const char* bad : {R"({"dt":"2023-02-29T00:00:00"})", R"({"dt":"yesterday"})", R"({"dt":1})"})
        EXPECT_THROW(wire::FromJson<Stamp>(Json::parse(bad)), wire::RecordError) << bad;
}
