#include <gtest/gtest.h>

#include "platform/ui/Markup.h"

using engine::Color;
using engine::ui::EscapeMarkup;
using engine::ui::MarkupSpan;
using engine::ui::ParseMarkup;
using engine::ui::StripMarkup;

namespace {
const Color W = Color::White();
Color Hex(const char* h) { return *Color::FromHex(h); }
} // namespace

TEST(Markup, ParsesColoursNestingAndPlainBrackets) {
    struct Case {
        const char* text;
        std::vector<MarkupSpan> want;
    } cases[] = {
        {"plain", {{"plain", W}}},
        {"[ff0000]red[-] back", {{"red", Hex("ff0000")}, {" back", W}}},
        // Nested colours return to the outer one, and a stray close does nothing.
        {"[00ff00]a[0000ff]b[-]c[-]d[-]e", {{"a", Hex("00ff00")}, {"b", Hex("0000ff")}, {"c", Hex("00ff00")}, {"de", W}}},
        // Not a colour: kept as text.
        {"[xyz] [12345] [-", {{"[xyz] [12345] [-", W}}},
        // The chat line of a big win, as the table writes it (white runs merge).
        {"[BBBBBB][12:00:01][-] [FFFFFF]Ann[-] : [FFE000]1,000[-]",
         {{"[12:00:01]", Hex("BBBBBB")}, {" Ann : ", W}, {"1,000", Hex("FFE000")}}},
        {"[[]ff0000]x", {{"[ff0000]x", W}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseMarkup(c.text), c.want) << c.text;
}

TEST(Markup, EscapedPlayerTextShowsAsTyped) {
    for (const char* typed : {"[ff0000]fake system[-]", "[-][-]", "a[b]c", "[[]", "no brackets", "[0EFF00]"}) {
        std::string escaped = EscapeMarkup(typed);
        EXPECT_EQ(StripMarkup(escaped), typed) << typed;
        // Inside a coloured line the escaped text cannot end or change the colour around it.
        auto spans = ParseMarkup("[00ff00]" + escaped + "[-]");
        ASSERT_EQ(spans.size(), 1u) << typed;
        EXPECT_EQ(spans[0].color, Hex("00ff00"));
    }
}
