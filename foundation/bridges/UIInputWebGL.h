#pragma once
// UIInputWebGL: a text input that can hand its editing to a browser prompt. On a mobile web page
// a tap opens the page's native prompt (the object's name carries SALT while it is open, so the
// page can find it); the typed text comes back through ReceiveInputFieldText, which sets the
// value and submits it as the Return key would. Elsewhere, as in this program, the toolkit's own
// editing runs.
#include <string>

#include "platform/ui/InputField.h"

class UIInputWebGL : public engine::ui::InputField {
public:
    enum class WebGlInputHelperType { Always = 0, TouchDevicesOnly = 1, Never = 2 };
    static constexpr const char* SALT = "(Selected for Input)";

    WebGlInputHelperType helperType = WebGlInputHelperType::TouchDevicesOnly;

    bool OnPointerClick(const engine::ui::PointerEvent& event) override;

    // --- callbacks from the page ---
    void ReceiveInputFieldText(const std::string& text);
    void OnOverlayInputClosed() {}

    const std::string& GetCurrentTextInputText() const { return value(); }
    void SaltName() { SaltName(gameObject()); }
    void UnSaltName() { UnSaltName(gameObject()); }
    // The suffix added to or removed from an object's name (either relay marks its object so).
    static void SaltName(engine::GameObject& object);
    static void UnSaltName(engine::GameObject& object);
    // A phone build counts as a touch device.
    static bool IsTouchDevice();

private:
    bool UsesPrompt() const;
};
