#pragma once
// A text widget. The text may carry colour markup ("[rrggbb]" ... "[-]"); text from other players
// must go through EscapeMarkup first. Lines break at "\n" and, when the overflow mode wraps, at
// word boundaries to fit the width. The printed size is the size of the text as laid out.
//
// Overflow: ResizeFreely sets the widget's size to the text (one line per "\n", no wrapping);
// ResizeHeight wraps to the width and sets the height; ClampContent wraps and drops the lines
// that do not fit the height; ShrinkContent wraps at word boundaries and scales the text down to
// fit both ways, never cutting a word (a long number stays one line); a word that would need a
// scale below kMinShrink is shown at that scale and cut with an ellipsis instead.
//
// What one label lays out is bounded: a text longer than `textLimit` characters (server texts:
// chat, names, notices) is cut there with an ellipsis (CutText), and the cut is logged once per
// text.
#include <cstddef>
#include <string>

#include "platform/ui/TextLayout.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

enum class Alignment { Left, Center, Right };
enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class TextEffect { None, Shadow, Outline };

class Label : public Widget {
public:
    Label() { height = 40; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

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
    // Characters laid out at most (0: no limit, for owners that bound their text themselves).
    std::size_t textLimit = kMaxTextChars;

    // Size of the text as laid out (after any shrinking).
    glm::vec2 printedSize();
    const TextLayout& layout();

    void Draw(DrawContext& ctx) override;
    // The rectangle the text is drawn in (empty text: an empty rectangle at the text's place).
    Rect DrawnLocalRect() override;
    bool DrawsAsCopies() override { return true; }
    void UpdateLayout() override { Refresh(); }
    void AddPictureKey(PictureKey& key) const override;
    float DrawMargin() const override;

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
    void FitShrink();
    bool LaidOut() const;
    glm::vec2 SizeRead() const;
    std::string m_text;
    // The last text that had to be cut, so that setting it again does not log again.
    std::string m_cutFrom;
    TextLayout m_layout;
    float m_scale = 1.0f;
    bool m_laidOut = false;
    LayoutInputs m_inputs;
};

} // namespace engine::ui
