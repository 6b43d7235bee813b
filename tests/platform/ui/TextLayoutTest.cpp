#include <gtest/gtest.h>

#include <string>

#include "platform/render/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TextLayout.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine::ui;

namespace {

std::string Joined(const TextLayout& layout) {
    std::string out;
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs)
            out += run.text;
    return out;
}

std::string LineText(const TextLine& line) {
    std::string out;
    for (const TextRun& run : line.runs)
        out += run.text;
    return out;
}

} // namespace

// A word wider than the line is cut between characters into lines that each fit; every
// character is kept, in order, whatever the word's length (the cut used to measure the whole rest
// of the word once per line, so a long word took time quadratic in its length).
TEST(TextLayout, AWordWiderThanTheLineIsCutIntoLinesThatFit) {
    const float width = 300;
    for (size_t length : {2u, 40u, 1000u, 100000u}) {
        SCOPED_TRACE(length);
        std::string word;
        for (size_t i = 0; i < length; ++i)
            word += char('a' + i % 26);
        for (const std::string& text : {word, "go " + word + " on"}) {
            const TextLayout layout = LayoutText(text, 30, false, width, false);
            std::string expected = text;
            std::erase(expected, ' ');
            std::string got = Joined(layout);
            std::erase(got, ' ');
            EXPECT_EQ(got, expected);
            for (const TextLine& line : layout.lines)
                EXPECT_LE(line.width, width) << LineText(line);
            // Lines are filled, not cut one character at a time.
            const float perLine = engine::Fonts::Instance().Measure("abcdefghijklmnopqrstuvwxyz", 30).x / 26;
            if (length >= 1000) {
                EXPECT_LT(layout.lines.size(), size_t(float(length) * perLine / (width * 0.8f)) + 3);
            }
        }
    }
}

TEST(TextLayout, CutTextKeepsCharactersWholeAndClosesTheColoursItOpened) {
    struct Case {
        std::string text;
        size_t max;
        bool markup;
        std::string expected;
    };
    const Case cases[] = {
        {"short", 10, false, "short"},
        {"abcdefghij", 4, false, "abcd..."},
        {"\xed\x95\x9c\xea\xb8\x80\xed\x95\x9c\xea\xb8\x80", 2, false,
         "\xed\x95\x9c\xea\xb8\x80..."}, // Hangul: whole characters
        {"[ff0000]redtext and more[-]", 11, true, "[ff0000]red...[-]"},
        {"abc[ff0000]red[-]", 6, true, "abc..."}, // not inside a tag
        {"[[]x[[]y[[]zzzz", 7, true, "[[]x[[]..."},
        {"anything", 0, false, "anything"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutText(c.text, c.max, c.markup), c.expected);
    }
}

class LabelBounds : public UiFixture {
protected:
    Label* MakeLabel(Overflow overflow, float w, float h) {
        auto* label = tw.world.CreateObject("Name")->AddComponent<Label>();
        label->fontSize = 40;
        label->overflow = overflow;
        label->width = w;
        label->height = h;
        return label;
    }
};

// A server text is bounded before it is laid out: cut with an ellipsis, logged once however often
// the same text is set again.
TEST_F(LabelBounds, AServerTextLongerThanTheLimitIsCutAndLoggedOnce) {
    testing_support::LogCapture log;
    Label* label = MakeLabel(Overflow::ClampContent, 600, 400);
    const std::string megabyte(1 << 20, 'x');
    label->SetText(megabyte);
    label->SetText(megabyte);
    EXPECT_EQ(label->text(), std::string(kMaxTextChars, 'x') + std::string(kEllipsis));
    EXPECT_EQ(log.Count("text of 1048576 bytes cut"), 1);
    EXPECT_FALSE(label->layout().lines.empty());
    label->SetText("short");
    label->SetText(megabyte);
    EXPECT_EQ(label->text().size(), kMaxTextChars + kEllipsis.size());
}

// Numbers and names too wide for a shrinking label stay on one line: shrunk to fit, or, past half
// size, cut with an ellipsis; never wrapped between characters and never dropped.
TEST_F(LabelBounds, ANumberOrNameTooWideForItsLabelIsShrunkOrCutNeverWrapped) {
    struct Case {
        std::string text;
        float width;
        bool cut;
    };
    const Case cases[] = {
        {"-2,147,483,648", 260, false},
        {"2147483647", 200, false},
        {std::string(3000, 'N'), 300, true},
        {"PlayerWithAVeryLongNicknameIndeed", 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Label* label = MakeLabel(Overflow::ShrinkContent, c.width, 50);
        label->SetText(c.text);
        const TextLayout& layout = label->layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        const std::string shown = LineText(layout.lines[0]);
        EXPECT_FALSE(shown.empty());
        EXPECT_LE(label->printedSize().x, c.width + 0.5f);
        EXPECT_EQ(shown.ends_with(kEllipsis), c.cut) << shown;
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
        }
    }
    // Words still wrap at their blanks, as before.
    Label* words = MakeLabel(Overflow::ShrinkContent, 200, 200);
    words->SetText("one two three four five");
    EXPECT_GT(words->layout().lines.size(), 1u);
    std::string rejoined;
    for (const TextLine& line : words->layout().lines)
        rejoined += (rejoined.empty() ? "" : " ") + LineText(line);
    EXPECT_EQ(rejoined, "one two three four five");
}
