/*
 * Edits a UTF-8 string and mirrors it into a label. Focus is not stored here: the UISystem holds
 * the selected target and the field compares itself with it. Typed text and keys change the value
 * first, then the label, and listeners are told last.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine::ui {

std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: a
    // two-byte "é" adds one.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

// The first `count` characters of a UTF-8 text.
std::string Utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t n = 0, i = 0;
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == count) break;
    return text.substr(0, i);
}

} // namespace

void InputField::Awake() {
    if (auto* w = gameObject().GetComponent<Widget>()) w->raycastTarget = true;
    if (!label) label = Handle<Label>(gameObject().GetComponentInChildren<Label>(true));
    Refresh();
}

void InputField::OnDisable() {
    if (isSelected()) UISystem::Of(world()).Select(nullptr);
}

bool InputField::isSelected() const {
    UISystem* ui = UISystem::Find(world());
    return ui && ui->selected() == this;
}

void InputField::Select(bool selected) {
    UISystem& ui = UISystem::Of(world());
    if (selected)
        ui.Select(this);
    else if (isSelected())
        ui.Select(nullptr);
}

bool InputField::OnPointerClick(const PointerEvent&) {
    Select(true);
    return true;
}

void InputField::SetValue(std::string value) {
    m_value = characterLimit > 0 ? Utf8Prefix(value, static_cast<std::size_t>(characterLimit)) : std::move(value);
    Refresh();
}

void InputField::OnTextInput(const std::string& utf8) {
    std::string next = m_value;
    // Line breaks are dropped, which keeps the value on one line.
    for (char c : utf8)
        if (c != '\n' && c != '\r') next += c;
    if (characterLimit > 0) next = Utf8Prefix(next, static_cast<std::size_t>(characterLimit));
    // Typing into a full field changes nothing, so onChange is not raised.
    if (next == m_value) return;
    m_value = std::move(next);
    Refresh();
    onChange.Invoke(m_value);
}

void InputField::OnKey(Key key) {
    if (key == Key::Backspace && !m_value.empty()) {
        // Steps back over continuation bytes to the character's first byte, so the whole character
        // goes.
        std::size_t i = m_value.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(m_value[i]) & 0xC0) == 0x80) --i;
        m_value.erase(i);
        Refresh();
        onChange.Invoke(m_value);
    } else if (key == Key::Return) {
        // Listeners get a copy, since one may call SetValue to empty the field while others still
        // read the text.
        std::string submitted = m_value;
        onSubmit.Invoke(submitted);
    }
}

void InputField::OnFocusChanged(bool) { Refresh(); }

void InputField::Refresh() {
    Label* l = label.Get();
    if (!l) return;
    if (m_value.empty() && !isSelected()) {
        l->supportMarkup = true;
        l->SetText(defaultText);
        return;
    }
    l->supportMarkup = false;
    l->SetText(inputType == InputType::Password ? std::string(Utf8Length(m_value), '*') : m_value);
}

} // namespace engine::ui
