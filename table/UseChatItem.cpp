// The controller's part of the chat: a received item message turned into the dealer's sign, the
// dealer's emotion or an emoticon on the board.
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/Global.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "table/ChatWindow.h"
#include "table/Dealer.h"
#include "table/DealerControl.h"
#include "table/EmoticonBoard.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using namespace table_refs;

namespace {

// Accepts the text only if all of it is one int. "12" gives 12 and "-3" gives -3, while "12a"
// stops before the end and throws, as do an empty text, " 12", "+12" and a number too large for
// int.
int WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument(fmt::format("the emoticon \"{0}\" is no whole number", text));
    return value;
}

} // namespace

// eType packs two values, room * kKinds + kind: the remainder picks the case and the quotient is
// the room. If kKinds were 10, 23 would mean kind 3 from room 2. Only the emoticon cases test the
// room; shouts and emotions act whatever room they come from.
void LobbyManager::UseChatItem(const pktUserChat& pkt) {
    const int kind = pkt.eType % ChatWindow::kKinds;
    const bool fromHere = pkt.eType / ChatWindow::kKinds == Global::instance()->ROOM_ID;
    switch (kind) {
    case ChatWindow::kShout:
    case ChatWindow::kEmotion: {
        DealerControl* dealer = m_DealerControl.Get();
        if (dealer && kind == ChatWindow::kShout) dealer->Shout(pkt.szMsg);
        if (dealer && kind == ChatWindow::kEmotion) dealer->Emotion(pkt.szMsg);
        if (!labelShouterName) labelShouterName = ComponentAt<engine::ui::Label>(gameObject(), kShouterPath);
        if (engine::ui::Label* label = labelShouterName.Get()) {
            // The name is a player's text, so it is escaped to keep brackets in it from being read
            // as markup.
            label->SetText(engine::ui::EscapeMarkup(pkt.szName));
            if (engine::GameObject* parent = label->gameObject().parent()) parent->SetActive(true);
        }
        // Each end knows what it ends: a later shout or emotion keeps the label, and a later
        // shout keeps the sign, for its own full time.
        const int roomSeq = m_nRoomSeq;
        // Example: a shout takes shouter 1 and sign 1, then an emotion takes shouter 2 and no
        // sign. The shout's end leaves the label alone but clears its sign; the emotion's end
        // hides the label.
        const int shouterSeq = ++m_nShouterSeq;
        const int signSeq = kind == ChatWindow::kShout ? ++m_nShoutSignSeq : -1;
        CoroutineUtils::DelaySecondsRoutine(
            WeakCall(this,
                     [roomSeq, shouterSeq, signSeq](LobbyManager* me) {
                         // Once the room sequence has moved on, this step ends nothing, neither
                         // label nor sign.
                         if (me->m_nRoomSeq != roomSeq) return;
                         if (me->m_nShouterSeq == shouterSeq)
                             if (engine::ui::Label* label = me->labelShouterName.Get())
                                 if (engine::GameObject* parent = label->gameObject().parent())
                                     parent->SetActive(false);
                         // The dealer is fetched again because the one that took the shout may be
                         // gone after the delay.
                         if (signSeq == me->m_nShoutSignSeq)
                             if (DealerControl* dealer = me->m_DealerControl.Get()) dealer->Shout("");
                     }),
            kShouterSeconds);
        break;
    }
    case ChatWindow::kEmoticon:
    case ChatWindow::kPremium: {
        if (!fromHere) break;
        // Parsed before the board is looked up, so a malformed number throws to the caller even
        // when there is no board.
        const int number = WholeNumber(pkt.szMsg);
        if (EmoticonBoard* board = EmoticonBoard::Find())
            board->AddEmoticon({pkt.szName, number, kind});
        else
            engine::Log("> UseChatItem : no emoticon board, skipped");
        break;
    }
    default:
        break;
    }
}

// Hides the label at once without raising the sequences, so a pending end from UseChatItem still
// runs unless the room sequence has changed.
void LobbyManager::HideShouter() {
    if (!labelShouterName) labelShouterName = ComponentAt<engine::ui::Label>(gameObject(), kShouterPath);
    if (engine::ui::Label* label = labelShouterName.Get())
        if (engine::GameObject* parent = label->gameObject().parent()) parent->SetActive(false);
    if (DealerControl* control = m_DealerControl.Get())
        if (Dealer* dealer = control->m_Dealer()) dealer->DoubleChance("");
}
