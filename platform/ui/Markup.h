#pragma once
// The colour markup of shown texts: "[rrggbb]" (six hexadecimal digits) starts a colour, "[-]"
// goes back to the colour before it; colours nest. "[[]" is a literal "[" (what Escape writes).
// Anything else in square brackets is plain text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace engine::ui {

struct MarkupSpan {
    std::string text;
    Color color;
    bool operator==(const MarkupSpan&) const = default;
};

// Splits a text into runs of one colour; `base` is the colour outside any tag. Adjacent runs of
// the same colour are merged; line breaks stay inside the runs.
std::vector<MarkupSpan> ParseMarkup(std::string_view text, Color base = Color::White());
// The text without its tags, as shown.
std::string StripMarkup(std::string_view text);
// Makes any text safe to show in a label that reads markup: every "[" becomes "[[]", so a name
// like "[ff0000]x" shows as typed.
std::string EscapeMarkup(std::string_view text);

} // namespace engine::ui
