#pragma once
// A list of text lines shown in a label, newest at the bottom: Add appends a line (which may carry
// markup and line breaks), and only the last paragraphHistory lines are kept. The label shows as
// many of the newest lines as fit its height.
#include <deque>
#include <string>

#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

namespace engine::ui {

class TextList : public Component {
public:
    Handle<Label> label;
    int paragraphHistory = 100;

    void Add(const std::string& line);
    void Clear();
    const std::deque<std::string>& lines() const { return m_lines; }

    void Awake() override;

private:
    void Rebuild();
    std::deque<std::string> m_lines;
};

} // namespace engine::ui
