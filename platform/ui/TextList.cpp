#include "platform/ui/TextList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine::ui {

void TextList::Awake() {
    if (!label) label = Handle<Label>(gameObject().GetComponent<Label>());
    Rebuild();
}

void TextList::Add(const std::string& line) {
    // Each line is bounded on its own; the label then shows whole lines (see Rebuild).
    Label* l = label.Get();
    std::string kept = CutText(line, kMaxTextChars, !l || l->supportMarkup);
    if (kept.size() != line.size())
        Log("# TextList " + name() + " : line of " + std::to_string(line.size()) + " bytes cut to " +
            std::to_string(kMaxTextChars) + " characters");
    m_lines.push_back(std::move(kept));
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
    // The lines are cut one by one in Add, and only as many as fit are joined: the label must not
    // cut the joined text again (that would cut the newest line).
    l->textLimit = 0;
    // Newest lines first until the label's height is full, then shown oldest to newest.
    float maxHeight = l->overflow == Overflow::ResizeFreely || l->overflow == Overflow::ResizeHeight ? 0 : l->height;
    std::string text;
    float used = 0;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        if (maxHeight > 0) {
            TextLayout layout = LayoutText(*it, l->fontSize, l->bold, l->width, l->supportMarkup, l->spacingY);
            used += layout.height + (text.empty() ? 0.0f : float(l->spacingY));
            if (used > maxHeight && !text.empty()) break;
        }
        text = text.empty() ? *it : *it + "\n" + text;
    }
    l->SetText(text);
}

} // namespace engine::ui
