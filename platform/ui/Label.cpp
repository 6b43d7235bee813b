/*
 * Breaks text into lines of coloured runs, fits them to the overflow mode and draws each run as a
 * textured quad. LayoutText does the breaking and measuring; Refresh keeps its result together
 * with the inputs it came from and lays out again only when one differs. Drawing and the size
 * queries call Refresh first, so property changes need no notice. Positions in the layout are
 * unscaled, and the shrink factor is applied when they are used.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/render/Fonts.h"
#include "platform/ui/Markup.h"

namespace engine::ui {

namespace {

// Splits a piece of text into words that keep their trailing blanks.
std::vector<std::string> Words(const std::string& text) {
    // The pieces joined together give the text back exactly. "a  b" becomes "a  " and "b"; a
    // leading blank becomes a piece of its own.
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

// Returns the index just past the character starting at i, stepping over UTF-8 continuation bytes
// so that a cut never falls inside a character.
size_t NextCharEnd(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

TextLayout LayoutText(const std::string& text, int fontSize, bool bold, float maxWidth, bool markup,
                      int spacingY) {
    Fonts& fonts = Fonts::Instance();
    auto measure = [&](const std::string& s) { return fonts.Measure(s, fontSize, bold).x; };
    TextLayout out;
    out.lineHeight = float(fonts.LineHeight(fontSize, bold) + spacingY);
    std::vector<MarkupSpan> spans =
        markup ? ParseMarkup(text) : std::vector<MarkupSpan>{{text, Color::White()}};

    // There is a line from the start, so append can rely on back(), and empty text still has the
    // height of one line.
    out.lines.emplace_back();
    auto append = [&](const std::string& piece, const Color& color) {
        TextLine& line = out.lines.back();
        // Neighbouring pieces of one colour share a run, which gives Draw fewer textures and
        // quads.
        if (!line.runs.empty() && line.runs.back().color == color)
            line.runs.back().text += piece;
        else
            line.runs.push_back({piece, color, 0, 0});
    };
    auto lineText = [&]() {
        std::string s;
        for (const TextRun& r : out.lines.back().runs)
            s += r.text;
        return s;
    };
    for (const MarkupSpan& span : spans) {
        size_t start = 0;
        while (start <= span.text.size()) {
            size_t nl = span.text.find('\n', start);
            std::string part =
                span.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            for (std::string word : Words(part)) {
                if (maxWidth > 0) {
                    float used = measure(lineText());
                    // The word is measured without its trailing blanks, so a blank after it never
                    // forces a wrap. With maxWidth 100 and 60 used, a word of 45 moves to a new
                    // line. The used > 0 test avoids leaving an empty line above a word that opens
                    // the line.
                    if (used > 0 && used + measure(TrimRight(word)) > maxWidth) out.lines.emplace_back();
                    // A word wider than the whole line is cut between characters.
                    while (measure(TrimRight(word)) > maxWidth && word.size() > 1) {
                        // Grows the cut one character at a time while the line's text plus the
                        // piece still fits.
                        size_t cut = 0, next = NextCharEnd(word, 0);
                        while (next <= word.size() &&
                               measure(lineText() + word.substr(0, next)) <= maxWidth) {
                            cut = next;
                            if (next == word.size()) break;
                            next = NextCharEnd(word, next);
                        }
                        // At least one character is taken even when it is wider than the line;
                        // otherwise the word would never get shorter and the loop would not end.
                        if (cut == 0) cut = NextCharEnd(word, 0);
                        append(word.substr(0, cut), span.color);
                        word = word.substr(cut);
                        out.lines.emplace_back();
                    }
                }
                if (!word.empty()) append(word, span.color);
            }
            if (nl == std::string::npos) break;
            // Each line break opens a line at once, so "a\n" gives two lines, the second empty.
            out.lines.emplace_back();
            start = nl + 1;
        }
    }
    for (TextLine& line : out.lines) {
        // Blanks left at the end would count in the line's width and shift centred or
        // right-aligned text.
        if (!line.runs.empty()) line.runs.back().text = TrimRight(line.runs.back().text);
        float x = 0;
        for (TextRun& r : line.runs) {
            r.x = x;
            r.width = measure(r.text);
            x += r.width;
        }
        line.width = x;
        out.width = std::max(out.width, x);
    }
    // Spacing lies only between lines, so the last one's is taken off: three lines of 40 with
    // spacing 4 are 116 high.
    out.height = out.lineHeight * float(out.lines.size()) - float(spacingY);
    return out;
}

glm::vec2 Label::SizeRead() const {
    // A size that the layout itself sets is recorded as 0, so it does not count as an input.
    // ResizeFreely reads neither size and ResizeHeight reads only the width.
    return {overflow == Overflow::ResizeFreely ? 0.f : width,
            overflow == Overflow::ResizeFreely || overflow == Overflow::ResizeHeight ? 0.f : height};
}

bool Label::LaidOut() const {
    // Checked on every draw: compared field by field, the cheap ones first.
    const LayoutInputs& in = m_inputs;
    const glm::vec2 size = SizeRead();
    return m_laidOut && in.fontSize == fontSize && in.bold == bold && in.overflow == overflow &&
           in.supportMarkup == supportMarkup && in.spacingY == spacingY && in.maxLines == maxLines &&
           in.width == size.x && in.height == size.y && in.text == m_text;
}

void Label::Refresh() {
    if (LaidOut()) return;
    // A wrap width of 0 turns wrapping off, leaving only the text's own line breaks.
    float wrap = overflow == Overflow::ResizeFreely ? 0.0f : width;
    m_layout = LayoutText(m_text, fontSize, bold, wrap, supportMarkup, spacingY);
    m_scale = 1.0f;
    if (maxLines > 0 && int(m_layout.lines.size()) > maxLines)
        m_layout.lines.resize(static_cast<size_t>(maxLines));
    switch (overflow) {
    case Overflow::ResizeFreely:
        width = m_layout.width;
        height = m_layout.height;
        break;
    case Overflow::ResizeHeight:
        height = m_layout.height;
        break;
    case Overflow::ClampContent: {
        // The spacing is added because the last line needs none below it: height 76, line height
        // 40 and spacing 4 give 80 / 40 = 2 lines. One line is kept even in a box too low for it.
        size_t fit =
            std::max<size_t>(1, static_cast<size_t>((height + float(spacingY)) / m_layout.lineHeight));
        if (m_layout.lines.size() > fit) m_layout.lines.resize(fit);
        break;
    }
    case Overflow::ShrinkContent:
        if (m_layout.height > height && m_layout.height > 0) m_scale = height / m_layout.height;
        break;
    }
    // Dropped lines may have been the widest, so the size is taken again from those that remain.
    m_layout.width = 0;
    for (const TextLine& l : m_layout.lines)
        m_layout.width = std::max(m_layout.width, l.width);
    m_layout.height = m_layout.lineHeight * float(m_layout.lines.size()) - float(spacingY);
    // Noted with the size we may just have set, so the next call does not lay out again.
    const glm::vec2 size = SizeRead();
    m_inputs = {m_text, fontSize, bold, overflow, supportMarkup, spacingY, maxLines, size.x, size.y};
    m_laidOut = true;
}

const TextLayout& Label::layout() {
    Refresh();
    return m_layout;
}

glm::vec2 Label::printedSize() {
    Refresh();
    return {m_layout.width * m_scale, m_layout.height * m_scale};
}

void Label::Draw(DrawContext& ctx) {
    // Comes before the empty-text return and before the rectangle is read, because it may change
    // width and height.
    Refresh();
    if (m_text.empty()) return;
    Rect r = LocalRect();
    float s = m_scale;
    float blockH = m_layout.height * s;
    // y goes up, and the pivot shares out the spare height: in a box from 0 to 100, a block of 40
    // with pivot.y 0.5 has its top at 70.
    float top = r.y + (r.height - blockH) * pivot.y + blockH;
    auto drawPass = [&](glm::vec2 offset, const Color* override) {
        for (size_t i = 0; i < m_layout.lines.size(); ++i) {
            const TextLine& line = m_layout.lines[i];
            float lineW = line.width * s;
            float x0 = alignment == Alignment::Left    ? r.x
                       : alignment == Alignment::Right ? r.x + r.width - lineW
                                                       : r.x + (r.width - lineW) / 2;
            float yTop = top - float(i) * m_layout.lineHeight * s;
            for (const TextRun& run : line.runs) {
                // The texture is made at the full font size, and the shrink factor scales the quad
                // instead.
                Texture* texture = ctx.text.Get(ctx.renderer, run.text, fontSize, bold);
                if (!texture) continue;
                float x = x0 + run.x * s + offset.x, y = yTop + offset.y;
                float w = float(texture->width()) * s, h = float(texture->height()) * s;
                const glm::vec2 corners[4] = {ctx.ToCanvas({x, y - h}), ctx.ToCanvas({x + w, y - h}),
                                              ctx.ToCanvas({x + w, y}), ctx.ToCanvas({x, y})};
                // An effect pass ignores the runs' colours but takes the label's alpha, so a
                // shadow fades along with its text.
                Color c = override ? *override : run.color * color;
                c.a = (override ? override->a * color.a : c.a) * ctx.alpha;
                ctx.renderer.DrawQuad(texture, corners, c);
            }
        }
    };
    // Effects are drawn before the text so that they lie beneath it; an outline is four copies,
    // shifted right, left, up and down.
    float d = effectDistance;
    if (effect == TextEffect::Shadow) drawPass({d, -d}, &effectColor);
    if (effect == TextEffect::Outline)
        for (glm::vec2 o : {glm::vec2{d, 0}, glm::vec2{-d, 0}, glm::vec2{0, d}, glm::vec2{0, -d}})
            drawPass(o, &effectColor);
    drawPass({0, 0}, nullptr);
}

} // namespace engine::ui
