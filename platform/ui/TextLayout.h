#pragma once
// Text laid out into lines of colour runs at a font size: the measuring side of Label, apart so
// that it can be used (and fuzzed) without widgets. Its time is linear in the text's length, a
// word wider than the line included, so a long server text cannot stall a frame.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    Color color;
    float x = 0, width = 0;
};
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0, lineHeight = 0;
};

// Lays a text out at a font size; maxWidth 0 means no wrapping. A word wider than the line is cut
// between characters when breakWords is set, and left whole (wider than maxWidth) otherwise. The
// time taken is linear in the text's length.
TextLayout LayoutText(const std::string& text, int fontSize, bool bold, float maxWidth, bool markup,
                      int spacingY = 0, bool breakWords = true);

inline constexpr std::size_t kMaxTextChars = 1000;
inline constexpr float kMinShrink = 0.5f;
inline constexpr std::string_view kEllipsis = "...";
// The text cut after maxChars characters (UTF-8), with kEllipsis; unchanged when shorter or when
// maxChars is 0. With markup, the cut is not made inside a colour tag and the colours left open
// are closed.
std::string CutText(std::string_view text, std::size_t maxChars = kMaxTextChars, bool markup = false);

// Text helpers shared with Label: the byte offset after the UTF-8 character at i, the text without
// its trailing blanks.
std::size_t NextCharEnd(std::string_view s, std::size_t i);
std::string TrimRight(std::string_view s);

} // namespace engine::ui
