/*
 * Turns text with colour tags into coloured runs in one left-to-right pass, with a stack holding
 * the colours that are open. Stripping runs the same parser and joins the pieces, so it agrees
 * with what is shown. Escaping is the inverse for literal text: parsing its result gives the input
 * back.
 */
#include "platform/ui/Markup.h"

namespace engine::ui {

std::vector<MarkupSpan> ParseMarkup(std::string_view text, Color base) {
    std::vector<MarkupSpan> out;
    // The base stays at the bottom of the stack, so surplus "[-]" tags are swallowed and back()
    // stays valid.
    std::vector<Color> stack{base};
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (!out.empty() && out.back().color == stack.back())
            out.back().text.append(piece);
        else
            out.push_back({std::string(piece), stack.back()});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            if (text.compare(i, 3, "[[]") == 0) {
                emit("[");
                i += 3;
                continue;
            }
            if (text.compare(i, 3, "[-]") == 0) {
                if (stack.size() > 1) stack.pop_back();
                i += 3;
                continue;
            }
            if (i + 7 < text.size() && text[i + 7] == ']') {
                if (auto c = Color::FromHex(text.substr(i + 1, 6))) {
                    // A tag sets the hue but keeps the alpha of the base.
                    stack.push_back(Color{c->r, c->g, c->b, base.a});
                    i += 8;
                    continue;
                }
            }
        }
        // Searching from i + 1 guarantees progress when text[i] is a "[" that opens no tag.
        size_t next = text.find('[', i + 1);
        if (next == std::string_view::npos) next = text.size();
        emit(text.substr(i, next - i));
        i = next;
    }
    return out;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (const MarkupSpan& span : ParseMarkup(text)) out += span.text;
    return out;
}

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[')
            out += "[[]";
        else
            out += c;
    }
    return out;
}

} // namespace engine::ui
