#include "table/ChatWindow.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/ui/Markup.h"

void ChatWindow::Awake() {
    RegisterShellHook<TableChat>(this);
    // The scene may name the lists by path instead of linking them.
    if (!tlBet)
        if (engine::GameObject* o = gameObject().Find("BetList"))
            tlBet = o->GetComponent<engine::ui::TextList>();
    if (!tlAll)
        if (engine::GameObject* o = gameObject().Find("AllList"))
            tlAll = o->GetComponent<engine::ui::TextList>();
}

void ChatWindow::AddSystemMsg(const std::string& text) {
    if (auto* list = tlAll.Get())
        list->Add(text);
    else
        engine::Log("> ChatWindow : " + text);
}

void ChatWindow::AddChat(const pktUserChat& pkt) {
    AddSystemMsg(fmt::format("[BBBBBB]{0}[-] : {1}", engine::ui::EscapeMarkup(pkt.szName),
                             engine::ui::EscapeMarkup(pkt.szMsg)));
}
