#pragma once
// A text input: tapping it (or Select) gives it the keyboard focus; typed text is added up to the
// character limit (in characters, not bytes; 0: no limit), Backspace removes the last character,
// Return submits. In password form the label shows one "*" per character. The label shows the
// default text while the value is empty and the field is not selected. The value is shown without
// markup, so typed brackets stay as typed.
#include <string>

#include "platform/core/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UISystem.h"

namespace engine::ui {

enum class InputType { Standard, Password };

class InputField : public Component, public PointerHandler, public TextTarget {
public:
    Handle<Label> label;
    std::string defaultText;
    int characterLimit = 0;
    InputType inputType = InputType::Standard;

    Event<const std::string&> onSubmit;
    Event<const std::string&> onChange;

    const std::string& value() const { return m_value; }
    // Sets the text (cut to the limit) without raising onChange.
    void SetValue(std::string value);
    bool isSelected() const;
    void Select(bool selected = true);

    void Awake() override;
    void Start() override { Refresh(); }
    void OnDisable() override;
    bool OnPointerDown(const PointerEvent&) override { return true; }
    bool OnPointerClick(const PointerEvent&) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(Key key) override;
    void OnFocusChanged(bool selected) override;

private:
    void Refresh();
    std::string m_value;
};

// Characters (code points) in a UTF-8 text.
std::size_t Utf8Length(const std::string& text);

} // namespace engine::ui
