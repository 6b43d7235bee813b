// Fuzz target: arbitrary text through the colour markup reader, and escaped text back through
// it. An escaped text must show exactly as typed, in one colour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t shown = 0;
    for (const auto& span : engine::ui::ParseMarkup(text))
        shown += span.text.size();
    if (shown != engine::ui::StripMarkup(text).size()) __builtin_trap();

    const std::string escaped = engine::ui::EscapeMarkup(text);
    if (engine::ui::StripMarkup(escaped) != text) __builtin_trap();
    const auto spans = engine::ui::ParseMarkup(escaped);
    if (spans.size() > 1) __builtin_trap();
    if (!spans.empty() && spans.front().text != text) __builtin_trap();
    return 0;
}
