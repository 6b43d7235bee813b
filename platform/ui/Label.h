#pragma once
// A text widget. The text may carry colour markup ("[rrggbb]" ... "[-]"); text from other players
// must go through EscapeMarkup first. Lines break at "\n" and, when the overflow mode wraps, at
// word boundaries to fit the width. The printed size is the size of the text as laid out.
//
// Overflow: ResizeFreely sets the widget's size to the text (one line per "\n", no wrapping);
// ResizeHeight wraps to the width and sets the height; ClampContent wraps and drops the lines
// that do not fit the height; ShrinkContent wraps and scales the text down to fit.
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace engine::ui {

enum class Alignment { Left, Center, Right };
enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class TextEffect { None, Shadow, Outline };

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

// Lays a text out at a font size; maxWidth 0 means no wrapping.
TextLayout LayoutText(const std::string& text, int fontSize, bool bold, float maxWidth, bool markup,
                      int spacingY = 0);

class Label : public Widget {
public:
    Label() { height = 40; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    int fontSize = 32;
    bool bold = false;
    Alignment alignment = Alignment::Center;
    Overflow overflow = Overflow::ResizeFreely;
    bool supportMarkup = true;
    int spacingY = 0;
    // 0: no limit.
    int maxLines = 0;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Black();
    float effectDistance = 2.0f;

    // Size of the text as laid out (after any shrinking).
    glm::vec2 printedSize();
    const TextLayout& layout();

    void Draw(DrawContext& ctx) override;
    void UpdateLayout() override { Refresh(); }

private:
    // What the layout was made from; the size counts only where the overflow mode reads it.
    struct LayoutInputs {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        Overflow overflow = Overflow::ResizeFreely;
        bool supportMarkup = false;
        int spacingY = 0;
        int maxLines = 0;
        float width = 0, height = 0;
    };
    void Refresh();
    bool LaidOut() const;
    glm::vec2 SizeRead() const;
    std::string m_text;
    TextLayout m_layout;
    float m_scale = 1.0f;
    bool m_laidOut = false;
    LayoutInputs m_inputs;
};

} // namespace engine::ui
