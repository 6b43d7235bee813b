/*
 * Takes a prompt's answer, clears the open flag and the name mark, fills the field found in Awake,
 * and reports the result last.
 */
#include "foundation/bridges/WebGLPromptInput.h"

#include "foundation/bridges/UIInputWebGL.h"
#include "foundation/bridges/WebGLPlugin.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"

void WebGLPromptInput::Awake() {
    m_Input = gameObject().GetComponent<engine::ui::InputField>();
}

void WebGLPromptInput::ReceiveInputFieldText(const std::string& text) {
    WebGLPlugin::IsNativeInputOpen = false;
    UIInputWebGL::UnSaltName(gameObject());
    engine::ui::InputField* field = m_Input.Get();
    if (field) {
        field->SetValue(text);
        field->Select(false);
    }
    if (auto* ui = engine::ui::UISystem::Find(world())) ui->Select(nullptr);
    // With a field, the callback gets the text as the field holds it; without one, the raw text.
    if (OnConfirmed) OnConfirmed(field ? field->value() : text);
}
