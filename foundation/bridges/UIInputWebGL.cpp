/*
 * Routes a tap either to the toolkit's editing or to a browser prompt, and brings the prompt's
 * answer back into the field. UsesPrompt makes the choice, and outside mobile web even Always
 * keeps the toolkit's editing. OnPointerClick marks the object's name and raises the shared open
 * flag; ReceiveInputFieldText undoes both before it stores and submits the text.
 */
#include "foundation/bridges/UIInputWebGL.h"

#include "foundation/Global.h"
#include "foundation/bridges/WebGLPlugin.h"
#include "platform/core/GameObject.h"
#include "platform/device/PageBridge.h"

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

bool UIInputWebGL::IsTouchDevice() {
    return Global::instance()->IS_MOBILE;
}

bool UIInputWebGL::UsesPrompt() const {
    if (!Global::instance()->IS_MOBILE_WEBGL) return false;
    switch (helperType) {
    case WebGlInputHelperType::Always:
        return true;
    case WebGlInputHelperType::TouchDevicesOnly:
        return IsTouchDevice();
    case WebGlInputHelperType::Never:
        break;
    }
    return false;
}

bool UIInputWebGL::OnPointerClick(const engine::ui::PointerEvent& event) {
    if (!UsesPrompt()) return InputField::OnPointerClick(event);
    // The mark comes before the request, because the request passes the object's current name.
    SaltName();
    WebGLPlugin::IsNativeInputOpen = true;
    engine::PageBridge::Current().RequestNativePopUp(gameObject().name(), defaultText, value());
    return true;
}

void UIInputWebGL::ReceiveInputFieldText(const std::string& text) {
    UnSaltName();
    WebGLPlugin::IsNativeInputOpen = false;
    SetValue(text);
    // Read back and copied after SetValue, so the handler gets what the field holds, even if it
    // then changes the field.
    const std::string submitted = value();
    onSubmit.Invoke(submitted);
    if (isSelected()) Select(false);
}

void UIInputWebGL::SaltName(engine::GameObject& object) {
    if (!EndsWith(object.name(), SALT)) object.SetName(object.name() + SALT);
}

void UIInputWebGL::UnSaltName(engine::GameObject& object) {
    const std::string& name = object.name();
    if (EndsWith(name, SALT)) object.SetName(name.substr(0, name.size() - std::string_view(SALT).size()));
}
