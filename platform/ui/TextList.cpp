/*
 * Keeps a history of lines and, after each change, writes the newest ones that fit into the label
 * as one text.
 */
#include "platform/ui/TextList.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine::ui {

void TextList::Awake() {
    if (!label) label = Handle<Label>(gameObject().GetComponent<Label>());
    Rebuild();
}

// A paragraphHistory of 0 or less keeps every line.
void TextList::Add(const std::string& line) {
    m_lines.push_back(line);
    while (paragraphHistory > 0 && int(m_lines.size()) > paragraphHistory) m_lines.pop_front();
    Rebuild();
}

void TextList::Clear() {
    m_lines.clear();
    Rebuild();
}

void TextList::Rebuild() {
    Label* l = label.Get();
    if (!l) return;
    // Newest lines first until the label's height is full, then shown oldest to newest.
    float maxHeight = l->overflow == Overflow::ResizeFreely || l->overflow == Overflow::ResizeHeight ? 0 : l->height;
    std::string text;
    float used = 0;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        if (maxHeight > 0) {
            TextLayout layout = LayoutText(*it, l->fontSize, l->bold, l->width, l->supportMarkup, l->spacingY);
            used += layout.height + (text.empty() ? 0.0f : float(l->spacingY));
            // The newest line stays even when it alone is too tall. In a height of 100 with lines
            // of 40 and no spacing, the third reaches 120 and is left out.
            if (used > maxHeight && !text.empty()) break;
        }
        text = text.empty() ? *it : *it + "\n" + text;
    }
    l->SetText(text);
}

} // namespace engine::ui
