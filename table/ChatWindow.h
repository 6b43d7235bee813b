#pragma once
// ChatWindow: the table's chat, a component of the table scene (template "ChatWindow"). It keeps
// three text lists: every line (tlAll, which is also the table's log: system, jackpot, table and
// debug lines), the chat only (tlChat) and the player's own bet lines (tlBet), shown one at a
// time by the chat's tabs (toggle group 6). It sends typed text, emoticons (free ones at once,
// premium ones for an item), shouts (the dealer's sign) and emotions (the dealer plays one); each
// goes out as one "Chat" message whose eType is the table index x 10 + the kind (Send_UserChat).
// Received chat of every table arrives in AddChat: text becomes a line (marked for another
// table), the item kinds go to the controller's UseChatItem.
//
// It is the table's chat seam (TableChat) while it lives. Names and texts of other players reach
// a list with their colour markup escaped, so a typed "[ff0000]" shows as typed.
#include <string>

#include "foundation/TableHooks.h"
#include "foundation/widgets/LabelWithShadow.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextList.h"
#include "platform/ui/Toggle.h"

namespace engine {
class ComponentKind;
}

class ChatWindow : public engine::Component, public TableChat {
public:
    // Chat kinds (the units digit of eType).
    enum ChatKind : int { kText = 0, kEmoticon = 1, kPremium = 2, kShout = 3, kEmotion = 4, kText9 = 9 };
    static constexpr int kKinds = 10;
    // Items: emoticon, shout, emotion.
    static constexpr int kEmoticonItem = 51;
    static constexpr int kShoutItem = 52;
    static constexpr int kEmotionItem = 53;
    // Emoticon buttons up to this number are free.
    static constexpr int kFreeEmoticonMax = 510;
    static constexpr int kTabGroup = 6;
    static constexpr const char* kGuestRefusal = "Guest cannot use chat";
    static constexpr float kGuestRefusalSeconds = 3.0f;
    // The system lines' colour.
    static constexpr const char* kSystemColor = "FFE000";

    struct cShout {
        engine::Handle<engine::ui::InputField> InputShout_U;
        engine::Handle<engine::GameObject> objBoard;
    };
    struct cItemCount {
        engine::Handle<LabelWithShadow> labelShout;
        engine::Handle<LabelWithShadow> labelEmotion;
        engine::Handle<LabelWithShadow> labelEmoticon;
    };

    engine::Handle<engine::ui::TextList> tlAll;
    engine::Handle<engine::ui::TextList> tlChat;
    engine::Handle<engine::ui::TextList> tlBet;
    engine::Handle<engine::ui::Label> labelInput;
    engine::Handle<engine::GameObject> objEmoticonPanel;
    engine::Handle<engine::ui::InputField> inputChat_N;
    engine::Handle<engine::ui::InputField> InputChat_U;
    cShout m_Shout;
    cItemCount m_ItemCount;

    static engine::ComponentKind Kind();

    void Awake() override;
    void Start() override;

    // TableChat: a line of the table itself (already marked up) in the all list.
    void AddSystemMsg(const std::string& text) override;
    // TableChat: one "BroadChat" message of any table.
    void AddChat(const pktUserChat& pkt) override;
    void AddJackpot(const std::string& text);
    void AddBet(const std::string& text);

    // --- scene handlers ---
    // Submit of the widget input and of the standard input (browser builds).
    void OnSubmitChat_N();
    void OnSubmitChat_U();
    void OnClickEmoticonPanel();
    // An emoticon button, named with its number after '_' (503 free, 515 premium).
    void OnClickEmoticon(const std::string& szButtonName);
    void OnClickItemTab();
    void OnClickShoutItem();
    void OnClickShoutClose();
    void OnSubmitShout();
    // An emotion button, named with the emotion number after '_'.
    void OnClickEmotion(const std::string& szButtonName);
    // Shows the chat's tab page of the toggle that is on.
    void OnChangeTab();

    void RefreshItemCount();
    // The back key over the chat: closes the shout board (as its close button does), else the
    // emoticon picker; false when neither was open.
    bool CloseOverlay();

    // The text with the widget toolkit's inline markup (colour codes and style tags) taken out.
    static std::string StripInput(const std::string& text);

private:
    // Sends typed text as chat kind 0; false when nothing was left to send.
    bool SendText(const std::string& text);
    void HideShout();
    void BindScene();
};
