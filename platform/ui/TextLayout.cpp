#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/render/Fonts.h"
#include "platform/ui/Markup.h"

namespace engine::ui {

namespace {

// Splits a piece of text into words that keep their trailing blanks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        while (end < text.size() && text[end] == ' ')
            ++end;
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

} // namespace

size_t NextCharEnd(std::string_view s, size_t i) {
    // As the fonts read a character: the lead byte gives the length, a stray continuation byte or
    // a sequence cut short is a character of its own (drawn as a replacement glyph).
    const auto lead = static_cast<unsigned char>(s[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

std::string TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

namespace {

bool SeveralChars(std::string_view s) {
    return !s.empty() && NextCharEnd(s, 0) < s.size();
}

// The text with each broken UTF-8 sequence (a server text may carry any bytes) replaced by U+FFFD.
// Done before the markup is read, so that a colour tag cannot split a sequence into characters
// that measure differently apart than together.
std::string ValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t end = NextCharEnd(s, i);
        const auto lead = static_cast<unsigned char>(s[i]);
        const size_t want = lead < 0x80   ? 1
                            : lead < 0xC2 ? 0
                            : lead < 0xE0 ? 2
                            : lead < 0xF0 ? 3
                            : lead < 0xF5 ? 4
                                          : 0;
        if (want == end - i)
            out.append(s.substr(i, end - i));
        else
            out += "\xEF\xBF\xBD";
        i = end;
    }
    return out;
}

} // namespace

TextLayout LayoutText(const std::string& text, int fontSize, bool bold, float maxWidth, bool markup,
                      int spacingY, bool breakWords) {
    Fonts& fonts = Fonts::Instance();
    auto measure = [&](std::string_view s) { return fonts.Measure(s, fontSize, bold).x; };
    TextLayout out;
    out.lineHeight = float(fonts.LineHeight(fontSize, bold) + spacingY);
    const std::string valid = ValidUtf8(text);
    std::vector<MarkupSpan> spans =
        markup ? ParseMarkup(valid) : std::vector<MarkupSpan>{{valid, Color::White()}};

    // The current line's text and width, kept as the line grows: a line is measured as a whole
    // (kerning across runs), and never longer than a line's worth of text plus one probe.
    std::string line;
    float lineWidth = 0;
    out.lines.emplace_back();
    auto newLine = [&]() {
        out.lines.emplace_back();
        line.clear();
        lineWidth = 0;
    };
    auto append = [&](std::string_view piece, const Color& color) {
        TextLine& current = out.lines.back();
        if (!current.runs.empty() && current.runs.back().color == color)
            current.runs.back().text += piece;
        else
            current.runs.push_back({std::string(piece), color, 0, 0});
        line += piece;
        // With its trailing blank: the next word goes after it.
        if (maxWidth > 0) lineWidth = measure(line);
    };
    // Places a word wider than a whole line, cut between characters. Each cut is found by
    // measuring the line with growing prefixes (doubling, then halving back), so the work per
    // output line is bounded by that line's length and a long word costs time linear in its length.
    auto placeLongWord = [&](std::string_view word, const Color& color) {
        std::vector<size_t> ends; // byte offset after each character
        for (size_t i = 0; i < word.size(); i = NextCharEnd(word, i))
            ends.push_back(NextCharEnd(word, i));
        size_t from = 0, first = 0; // byte offset and character index of the rest
        auto fits = [&](size_t count) {
            std::string probe = line;
            probe.append(word.substr(from, ends[first + count - 1] - from));
            return measure(TrimRight(probe)) <= maxWidth;
        };
        while (first < ends.size()) {
            const size_t left = ends.size() - first;
            size_t good = 0, bad = 0; // the most characters known to fit, the fewest known not to
            for (size_t probe = 1;; probe = std::min(probe * 2, left)) {
                if (!fits(probe)) {
                    bad = probe;
                    break;
                }
                good = probe;
                if (probe == left) break;
            }
            if (bad == 0) { // the whole rest fits
                append(word.substr(from), color);
                return;
            }
            while (bad - good > 1) {
                const size_t mid = good + (bad - good) / 2;
                (fits(mid) ? good : bad) = mid;
            }
            // Not even one character fits: it goes on a line of its own (only on an empty line).
            if (good == 0 && !line.empty()) {
                newLine();
                continue;
            }
            const size_t take = std::max<size_t>(good, 1);
            append(word.substr(from, ends[first + take - 1] - from), color);
            from = ends[first + take - 1];
            first += take;
            if (first < ends.size()) newLine();
        }
    };
    for (const MarkupSpan& span : spans) {
        size_t start = 0;
        while (start <= span.text.size()) {
            size_t nl = span.text.find('\n', start);
            std::string part =
                span.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            for (const std::string& word : Words(part)) {
                if (maxWidth > 0) {
                    const float wordWidth = measure(TrimRight(word));
                    if (lineWidth > 0 && lineWidth + wordWidth > maxWidth) newLine();
                    if (breakWords && wordWidth > maxWidth && SeveralChars(word)) {
                        placeLongWord(word, span.color);
                        continue;
                    }
                }
                if (!word.empty()) append(word, span.color);
            }
            if (nl == std::string::npos) break;
            newLine();
            start = nl + 1;
        }
    }
    for (TextLine& textLine : out.lines) {
        if (!textLine.runs.empty()) textLine.runs.back().text = TrimRight(textLine.runs.back().text);
        float x = 0;
        for (TextRun& r : textLine.runs) {
            r.x = x;
            r.width = measure(r.text);
            x += r.width;
        }
        textLine.width = x;
        out.width = std::max(out.width, x);
    }
    out.height = out.lineHeight * float(out.lines.size()) - float(spacingY);
    return out;
}

std::string CutText(std::string_view text, size_t maxChars, bool markup) {
    if (maxChars == 0 || text.size() <= maxChars) return std::string(text);
    size_t end = 0, count = 0;
    while (end < text.size() && count < maxChars) {
        end = NextCharEnd(text, end);
        ++count;
    }
    if (end >= text.size()) return std::string(text);
    std::string_view kept = text.substr(0, end);
    if (!markup) return std::string(kept) + std::string(kEllipsis);
    // Not inside a tag ("[rrggbb]", "[-]", "[[]" are at most 8 bytes), and the colours the kept
    // part opened are closed again, so that lines shown after this text keep their own colour.
    const size_t open = kept.rfind('[');
    if (open != std::string_view::npos && kept.find(']', open) == std::string_view::npos &&
        kept.size() - open < 8)
        kept = kept.substr(0, open);
    size_t depth = 0;
    for (size_t i = 0; i < kept.size();) {
        if (kept.compare(i, 3, "[[]") == 0) {
            i += 3;
        } else if (kept.compare(i, 3, "[-]") == 0) {
            depth -= depth > 0;
            i += 3;
        } else if (kept[i] == '[' && i + 7 < kept.size() && kept[i + 7] == ']' &&
                   Color::FromHex(kept.substr(i + 1, 6))) {
            ++depth;
            i += 8;
        } else {
            ++i;
        }
    }
    std::string out(kept);
    out += kEllipsis;
    for (; depth > 0; --depth)
        out += "[-]";
    return out;
}

} // namespace engine::ui
