#pragma once
// WebGLPromptInput: lets a browser prompt type into a standard text field (the login scene's
// mentor name, the chat window's shout). It is added at run time to the field's object; the page
// answers through ReceiveInputFieldText with the typed text, which becomes the field's text and
// goes to OnConfirmed when set. In this program no page opens a prompt, so selecting the field
// edits it in place.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputField.h"

class WebGLPromptInput : public engine::Component {
public:
    static constexpr const char* SALT = "(Selected for Input)";

    engine::Handle<engine::ui::InputField> m_Input;
    std::function<void(const std::string&)> OnConfirmed;

    void Awake() override;

    // --- callbacks from the page ---
    void ReceiveInputFieldText(const std::string& text);
    void OnOverlayInputClosed() {}
};
