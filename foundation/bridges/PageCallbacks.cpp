/*
 * Routes a page call to its target by comparing names. The two fixed object names are tested
 * first, then the TON manager's object, and last the scene is searched for a text input of that
 * name. The first object that matches decides the outcome: an unknown method on it is refused and
 * no later target is tried.
 */
#include "foundation/bridges/PageCallbacks.h"

#include <charconv>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "foundation/bridges/TelegramPlugin.h"
#include "foundation/bridges/UIInputWebGL.h"
#include "foundation/bridges/WebGLPlugin.h"
#include "foundation/bridges/WebGLPromptInput.h"
#include "foundation/ton/TonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

// Returns false so that a caller can log and leave in one statement. The reasons passed in are
// fixed texts, which keeps the page's own strings out of the log.
bool Refuse(std::string_view reason) {
    engine::LogWarning(fmt::format("# Page callback refused : {0}", reason));
    return false;
}

// The active component of type T on an object of that name, or null.
template <class T> T* FindNamed(std::string_view objectName) {
    engine::World* world = engine::World::Current();
    // Without a current world there is nothing to search, and the call ends as an unknown object.
    if (!world) return nullptr;
    for (T* component : world->FindObjectsOfType<T>())
        if (component->gameObject().name() == objectName) return component;
    return nullptr;
}

// Serves both input classes, which need only share these two method names and no base class. The
// argument is ignored when the overlay closes.
template <class T> bool ToInput(T* input, std::string_view method, std::string_view argument) {
    if (method == "ReceiveInputFieldText") {
        input->ReceiveInputFieldText(std::string(argument));
        return true;
    }
    if (method == "OnOverlayInputClosed") {
        input->OnOverlayInputClosed();
        return true;
    }
    return Refuse("a text input has no such callback");
}

} // namespace

bool PageCallbacks::SendMessage(std::string_view objectName, std::string_view methodName,
                                std::string_view argument) {
    if (objectName == kTelegramObject) {
        if (methodName != "onEvent") return Refuse("TelegramPlugin has no such callback");
        TelegramPlugin::instance()->onEvent(std::string(argument));
        return true;
    }
    if (objectName == kWebObject) {
        if (methodName == "OnVisibilityChange") {
            WebGLPlugin::instance()->OnVisibilityChange(std::string(argument));
            return true;
        }
        if (methodName == "onOrientationChange") {
            int angle = 0;
            auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), angle);
            // The whole argument must be an integer: "90" and "-90" pass, while "90.5", " 90" and
            // an empty text are refused before the plugin is called.
            if (ec != std::errc() || end != argument.data() + argument.size() || argument.empty())
                return Refuse("onOrientationChange wants an integer angle");
            WebGLPlugin::instance()->onOrientationChange(angle);
            return true;
        }
        return Refuse("WebGLPlugin has no such callback");
    }
    // The TON Connect callbacks go to the object InitTonConnect named: the manager's own.
    if (TonManager* ton = TonManager::Find(); ton && ton->gameObject().name() == objectName) {
        using TonCallback = void (TonManager::*)(const std::string&);
        // A new TON callback needs only a row here, provided it takes one string.
        static constexpr std::pair<std::string_view, TonCallback> kTonCallbacks[] = {
            {"OnStatusChanged", &TonManager::OnStatusChanged},
            {"OnConnectError", &TonManager::OnConnectError},
            {"OnSendedTransaction", &TonManager::OnSendedTransaction},
            {"OnSendTransactionError", &TonManager::OnSendTransactionError},
        };
        for (const auto& [name, callback] : kTonCallbacks) {
            if (name != methodName) continue;
            (ton->*callback)(std::string(argument));
            // True means that the callback was called; it says nothing about what the callback
            // made of the text.
            return true;
        }
        return Refuse("TonManager has no such callback");
    }
    // If both kinds of input carry the same object name, UIInputWebGL takes the call and the
    // prompt is not tried.
    if (auto* input = FindNamed<UIInputWebGL>(objectName)) return ToInput(input, methodName, argument);
    if (auto* prompt = FindNamed<WebGLPromptInput>(objectName)) return ToInput(prompt, methodName, argument);
    return Refuse("no such object in the scene");
}
