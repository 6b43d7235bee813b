/*
 * Chooses the bridge that callers get: the installed one, or a shared plain PageBridge when none
 * is installed.
 */
#include "platform/device/PageBridge.h"

#include "platform/device/Clipboard.h"

namespace engine {
namespace {

PageBridge*& Installed() {
    static PageBridge* bridge = nullptr;
    return bridge;
}

} // namespace

PageBridge& PageBridge::Current() {
    static PageBridge noPage;
    PageBridge* bridge = Installed();
    return bridge ? *bridge : noPage;
}

void PageBridge::CopyToClipboard(std::string_view text) {
    Clipboard::SetText(text);
}

CurrentPageBridgeScope::CurrentPageBridgeScope(PageBridge& bridge) : m_previous(Installed()) {
    Installed() = &bridge;
}

// Scopes must end in reverse order of their creation, as each puts back the pointer it found.
CurrentPageBridgeScope::~CurrentPageBridgeScope() {
    Installed() = m_previous;
}

} // namespace engine
