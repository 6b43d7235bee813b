#pragma once
// ChatWindow: the table's chat window, a component of the table scene. It keeps two text lists,
// the player's own bet lines (tlBet) and every line (tlAll), and is the table's chat seam
// (TableChat) while it lives. Messages of other players reach a list with their colour markup
// escaped, so a typed "[ff0000]" shows as text.
#include <string>

#include "foundation/TableHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextList.h"

class ChatWindow : public engine::Component, public TableChat {
public:
    // The system lines' colour.
    static constexpr const char* kSystemColor = "FFE000";

    engine::Handle<engine::ui::TextList> tlBet;
    engine::Handle<engine::ui::TextList> tlAll;

    void Awake() override;

    // A line of the table itself (already marked up) in the all list.
    void AddSystemMsg(const std::string& text) override;
    // One chat message: "name : text" in the all list, both parts escaped.
    void AddChat(const pktUserChat& pkt) override;
};
