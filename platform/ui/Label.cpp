/*
 * Turns a label's text into laid-out lines and draws them as one textured quad per run. The layout
 * is made lazily: setters leave it stale, and whatever measures or draws calls Refresh first,
 * which lays out again only when an input it noted has changed. In the resizing modes that step
 * also writes width and height, so these lag behind a new text until then. Layout sizes stay
 * unscaled; m_scale, lowered only for ShrinkContent, is applied when measuring the block or
 * drawing.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Fonts.h"
#include "platform/ui/PictureKey.h"

namespace engine::ui {

void Label::SetText(std::string text) {
    // The limit counts characters but size() counts bytes. A character takes at least one byte, so
    // a text within the limit in bytes is within it in characters and needs no counting.
    if (textLimit == 0 || text.size() <= textLimit) {
        m_text = std::move(text);
        m_cutFrom.clear();
        return;
    }
    if (text == m_cutFrom) return; // m_text still holds its cut
    std::string cut = CutText(text, textLimit, supportMarkup);
    if (cut.size() == text.size()) { // many bytes, few characters
        m_text = std::move(text);
        m_cutFrom.clear();
        return;
    }
    Log("# Label " + name() + " : text of " + std::to_string(text.size()) + " bytes cut to " +
        std::to_string(textLimit) + " characters");
    m_text = std::move(cut);
    // Keeping the uncut text lets a caller set the same long text every frame without it being cut
    // and logged each time.
    m_cutFrom = std::move(text);
}

// The size as the layout reads it. A dimension the mode sets itself counts as 0, so writing it
// elsewhere doesn't trigger a new layout.
glm::vec2 Label::SizeRead() const {
    return {overflow == Overflow::ResizeFreely ? 0.f : width,
            overflow == Overflow::ResizeFreely || overflow == Overflow::ResizeHeight ? 0.f : height};
}

// A field that affects the layout must be compared here and noted in Refresh, or changing it
// leaves the old lines in place. Alignment, pivot, colour and effect are absent because they
// matter only when drawing.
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
    float wrap = overflow == Overflow::ResizeFreely ? 0.0f : width;
    // The last argument is false for ShrinkContent alone: its lines may come out wider than the
    // wrap width, and FitShrink deals with them.
    m_layout = LayoutText(m_text, fontSize, bold, wrap, supportMarkup, spacingY,
                          overflow != Overflow::ShrinkContent);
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
        // The last line needs no spacing below it, hence the added spacingY: with height 85,
        // spacing 5 and line height 30, 90 / 30 gives 3 lines, where 85 / 30 would give 2. At
        // least one line stays, however low the box.
        size_t fit =
            std::max<size_t>(1, static_cast<size_t>((height + float(spacingY)) / m_layout.lineHeight));
        if (m_layout.lines.size() > fit) m_layout.lines.resize(fit);
        break;
    }
    case Overflow::ShrinkContent:
        FitShrink();
        break;
    }
    // Measured again because the steps above may have dropped or shortened lines.
    m_layout.width = 0;
    for (const TextLine& l : m_layout.lines)
        m_layout.width = std::max(m_layout.width, l.width);
    m_layout.height = m_layout.lineHeight * float(m_layout.lines.size()) - float(spacingY);
    // Noted with the size we may just have set, so the next call does not lay out again.
    const glm::vec2 size = SizeRead();
    m_inputs = {m_text, fontSize, bold, overflow, supportMarkup, spacingY, maxLines, size.x, size.y};
    m_laidOut = true;
}

// Fits the height first, then the width. The second step never raises the scale the height asked
// for.
void Label::FitShrink() {
    if (m_layout.height > height && m_layout.height > 0) m_scale = height / m_layout.height;
    if (m_layout.width * m_scale <= width || m_layout.width <= 0) return;
    // A word wider than the line: shrink to its width, but no further than kMinShrink; past that
    // the lines too wide are cut with an ellipsis, so the text is neither wrapped nor dropped.
    m_scale = std::max(width / m_layout.width, std::min(m_scale, kMinShrink));
    // The box width in unscaled units, to compare with line and run widths: a width of 300 at
    // scale 0.5 gives room for 600.
    const float room = width / m_scale;
    if (m_layout.width <= room) return;
    Fonts& fonts = Fonts::Instance();
    auto measure = [&](std::string_view s) { return fonts.Measure(s, fontSize, bold).x; };
    const float ellipsis = measure(kEllipsis);
    for (TextLine& line : m_layout.lines) {
        if (line.width <= room) continue;
        // Keep the runs that fit whole, then the longest prefix of the next one (binary search
        // over its characters) that leaves room for the ellipsis.
        size_t keep = 0;
        while (keep < line.runs.size() && line.runs[keep].x + line.runs[keep].width + ellipsis <= room)
            ++keep;
        if (keep < line.runs.size()) {
            TextRun& run = line.runs[keep];
            // Byte offsets just past each character, so that a cut never splits a multi-byte one.
            std::vector<size_t> ends;
            for (size_t i = 0; i < run.text.size(); i = NextCharEnd(run.text, i))
                ends.push_back(NextCharEnd(run.text, i));
            // Counts of characters: good fit, bad do not. With 8 characters of which 5 fit, the
            // middle goes 4 (fits), 6 (too long), 5 (fits), and good ends at 5. If good stays 0,
            // the run becomes the ellipsis alone.
            size_t good = 0, bad = ends.size();
            while (bad - good > 1) {
                const size_t mid = good + (bad - good) / 2;
                (run.x + measure(std::string_view(run.text).substr(0, ends[mid - 1])) + ellipsis <= room
                     ? good
                     : bad) = mid;
            }
            run.text = TrimRight(std::string_view(run.text).substr(0, good ? ends[good - 1] : 0));
            run.text += kEllipsis;
            run.width = measure(run.text);
            line.runs.resize(keep + 1);
        } else if (!line.runs.empty()) {
            line.runs.back().text += kEllipsis;
            line.runs.back().width = measure(line.runs.back().text);
        }
        // Alignment places the line by this width, so it must follow the cut.
        line.width = line.runs.empty() ? 0 : line.runs.back().x + line.runs.back().width;
    }
}

const TextLayout& Label::layout() {
    Refresh();
    return m_layout;
}

glm::vec2 Label::printedSize() {
    Refresh();
    return {m_layout.width * m_scale, m_layout.height * m_scale};
}

Rect Label::DrawnLocalRect() {
    Refresh();
    // Placed as Draw places its lines: the block by the pivot, each line by the alignment.
    Rect r = LocalRect();
    const float blockH = m_text.empty() ? 0.0f : m_layout.height * m_scale;
    const float blockW = m_text.empty() ? 0.0f : m_layout.width * m_scale;
    // y goes up, so pivot.y 0 rests the block on the bottom edge and 1 hangs it from the top. A
    // block 60 high in a box 100 high with pivot 0.5 spans 20 to 80.
    const float top = r.y + (r.height - blockH) * pivot.y + blockH;
    const float x0 = alignment == Alignment::Left    ? r.x
                     : alignment == Alignment::Right ? r.x + r.width - blockW
                                                     : r.x + (r.width - blockW) / 2;
    return {x0, top - blockH, blockW, blockH};
}

void Label::Draw(DrawContext& ctx) {
    Refresh();
    // Every pass's colour is a share of the label's own alpha.
    if (m_text.empty() || color.a * ctx.alpha <= 0) return;
    Rect r = LocalRect();
    float s = m_scale;
    float blockH = m_layout.height * s;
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
                Texture* texture = ctx.text.Get(ctx.renderer, run.text, fontSize, bold);
                if (!texture) continue;
                float x = x0 + run.x * s + offset.x, y = yTop + offset.y;
                // The texture is requested at the full fontSize and its quad scaled, so shrinking
                // needs no other font size.
                float w = float(texture->width()) * s, h = float(texture->height()) * s;
                const glm::vec2 corners[4] = {ctx.ToCanvas({x, y - h}), ctx.ToCanvas({x + w, y - h}),
                                              ctx.ToCanvas({x + w, y}), ctx.ToCanvas({x, y})};
                Color c = override ? *override : run.color * color;
                // An effect replaces the colours of the runs but still fades with the label:
                // effect alpha 0.5 on label alpha 0.5 gives 0.25 before ctx.alpha.
                c.a = (override ? override->a * color.a : c.a) * ctx.alpha;
                ctx.renderer.DrawQuad(texture, corners, c);
            }
        }
    };
    // The effect passes come first so that the text lies over them. Their distance is not
    // multiplied by m_scale.
    float d = effectDistance;
    if (effect == TextEffect::Shadow) drawPass({d, -d}, &effectColor);
    if (effect == TextEffect::Outline)
        for (glm::vec2 o : {glm::vec2{d, 0}, glm::vec2{-d, 0}, glm::vec2{0, d}, glm::vec2{0, -d}})
            drawPass(o, &effectColor);
    drawPass({0, 0}, nullptr);
}

float Label::DrawMargin() const {
    // A glyph's edge may stand a pixel out of the laid-out box; no text draws nothing.
    if (m_text.empty()) return 0.0f;
    // A negative distance moves the effect the other way but reaches as far: -3 gives a margin of
    // 5.
    return 2.0f + (effect == TextEffect::None ? 0.0f : std::fabs(effectDistance));
}

// KeptLayer takes equal keys to mean equal pixels, so a new field that alters the look must be
// added here or the kept picture stays stale.
void Label::AddPictureKey(PictureKey& key) const {
    Widget::AddPictureKey(key);
    key.Add(m_text);
    key.Add(fontSize);
    key.Add(bold);
    key.Add(alignment);
    key.Add(overflow);
    key.Add(supportMarkup);
    key.Add(spacingY);
    key.Add(maxLines);
    key.Add(effect);
    key.Add(effectColor);
    key.Add(effectDistance);
}

} // namespace engine::ui
