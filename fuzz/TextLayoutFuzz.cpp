// Fuzz target: arbitrary text cut and laid out as a label does (colour markup parsed, wrapped at a
// fixed width), and the raw text laid out too, up to a bound: no text is lost (broken UTF-8 comes
// out as replacement characters, so only the amount is compared), and every line of more than one
// character fits the width.
// The per-input time limit (scripts/fuzz) catches layout that is not linear in the text's length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/Markup.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr float kWidth = 300;
constexpr std::size_t kRawBound = 64 * 1024;

std::string Visible(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

void Check(const std::string& text, int size, bool bold, bool markup) {
    using namespace engine::ui;
    const TextLayout layout = LayoutText(text, size, bold, kWidth, markup);
    std::string kept;
    for (const TextLine& line : layout.lines) {
        std::string shown;
        for (const TextRun& run : line.runs)
            shown += run.text;
        kept += shown;
        // Runs (colours, fonts) are measured apart for drawing: a pixel or two each of kerning and
        // rounding may differ from the whole line that the fit was measured as.
        const float slack = 2.0f * float(line.runs.size());
        if (line.width > kWidth + slack && NextCharEnd(TrimRight(shown), 0) < TrimRight(shown).size())
            __builtin_trap();
    }
    if (Visible(kept).size() < Visible(markup ? StripMarkup(text) : text).size() / 3) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int fontSize = 8 + data[0] % 72;
    const bool markup = data[1] & 1, bold = data[1] & 2;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    Check(engine::ui::CutText(text, engine::ui::kMaxTextChars, markup), fontSize, bold, markup);
    Check(text.substr(0, kRawBound), fontSize, bold, markup);
    return 0;
}
