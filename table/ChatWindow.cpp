// The chat window: its scene references and handlers, sending text, emoticons, shouts and
// emotions, and the received chat of every table.
#include "table/ChatWindow.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "link/WebSocketManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Markup.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"

namespace {

// The style tags of the widget toolkit's markup, beside its colour codes.
constexpr std::array<std::string_view, 16> kStyleTags{"[b]", "[/b]", "[i]",    "[/i]",   "[u]",   "[/u]",
                                                      "[s]", "[/s]", "[sub]",  "[/sub]", "[sup]", "[/sup]",
                                                      "[c]", "[/c]", "[/url]", "[-]"};

// The cast matters: std::isxdigit is undefined for a negative char, and bytes of UTF-8 text can be
// negative where char is signed. The other character tests here cast for the same reason.
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the markup tag at the start of the text, 0 when it starts with none.
std::size_t TagLength(std::string_view text) {
    if (text.empty() || text[0] != '[') return 0;
    // Matching ignores case and looks only at the start of the text, so "[B]hi" gives 3 just as
    // "[b]hi" does.
    for (std::string_view tag : kStyleTags)
        if (text.size() >= tag.size() && std::equal(tag.begin(), tag.end(), text.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return tag.size();
    // "[rrggbb]" and "[rrggbbaa]".
    for (std::size_t digits : {6u, 8u})
        if (text.size() >= digits + 2 && text[digits + 1] == ']' &&
            std::all_of(text.begin() + 1, text.begin() + 1 + static_cast<std::ptrdiff_t>(digits), IsHex))
            return digits + 2;
    // "[url=...]".
    if (text.size() > 5 && (text.substr(0, 5) == "[url=" || text.substr(0, 5) == "[URL="))
        if (const auto close = text.find(']'); close != std::string_view::npos) return close + 1;
    // A '[' that opens none of these forms, as in "[12]" or an unclosed "[url=x", is ordinary
    // text. A colour code such as "[ff0000]hi" has already returned 8 by now, six digits plus two
    // brackets.
    return 0;
}

// True for an empty string too, because all_of holds on an empty range. Input that was nothing but
// tags is therefore refused after stripping without a separate test.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// An absent object, or one without a Button, is passed over silently, so a scene that lacks one
// control still gets the others wired.
void AddClick(engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>()) button->onClick.Add(std::move(action));
}

// With no list bound the line goes to the log, so callers need not check the list first.
void AddLine(const engine::Handle<engine::ui::TextList>& list, const std::string& line) {
    if (auto* l = list.Get())
        l->Add(line);
    else
        engine::Log("> ChatWindow : " + line);
}

// Whether the player sits at a table (not in the middle of a table change, when ROOM_ID is -1
// and a chat message would name no table); a paid item is not spent without one.
bool AtTable() {
    // Index 0 is a real table, hence the comparison with 0.
    if (Global::instance()->ROOM_ID >= 0) return true;
    engine::Log("> ChatWindow : no table during a table change, nothing is sent");
    return false;
}

// The item gate and the server's item use; the completion hears whether the server agreed.
void UseItem(int nItemNo, std::function<void(bool)> done) {
    pktItem item;
    item.nItemNo = nItemNo;
    DataManager::instance()->IsItemUsable(item);
    WebSocketManager::instance()->Request_ItemUse(nItemNo, std::move(done));
}

} // namespace

// The members of m_Shout and m_ItemCount are not linked by name here; BindScene looks them up by
// path.
engine::ComponentKind ChatWindow::Kind() {
    return engine::ComponentKind::Of<ChatWindow>("ChatWindow")
        .Link("tlAll", &ChatWindow::tlAll)
        .Link("tlChat", &ChatWindow::tlChat)
        .Link("tlBet", &ChatWindow::tlBet)
        .Link("labelInput", &ChatWindow::labelInput)
        .Link("objEmoticonPanel", &ChatWindow::objEmoticonPanel)
        .Link("inputChat_N", &ChatWindow::inputChat_N)
        .Link("InputChat_U", &ChatWindow::InputChat_U);
}

// --- creation and start ---

void ChatWindow::Awake() {
    RegisterShellHook<TableChat>(this);
    BindScene();
}

// References the scene did not link are found by their paths below the window (see the template
// ChatWindow), and every button, input and tab is wired to its handler.
void ChatWindow::BindScene() {
    using namespace engine::ui;
    engine::GameObject& root = gameObject();
    // A reference that is already set is left alone, so a scene link wins over the path. Where two
    // paths are given for one member, the second counts only if the first found nothing.
    auto component = [&root]<class T>(engine::Handle<T>& ref, std::string_view path) {
        if (ref) return;
        if (engine::GameObject* o = root.Find(path)) ref = engine::Handle<T>(o->GetComponent<T>());
    };
    component(tlAll, "Pages/All");
    component(tlAll, "AllList");
    component(tlChat, "Pages/Chat");
    component(tlBet, "Pages/Bet");
    component(tlBet, "BetList");
    component(inputChat_N, "Input");
    component(InputChat_U, "InputU");
    component(m_Shout.InputShout_U, "ShoutBoard/Input");
    component(m_ItemCount.labelShout, "Pages/Item/Shout/Count");
    component(m_ItemCount.labelEmotion, "Pages/Item/Emotions/Count");
    component(m_ItemCount.labelEmoticon, "Emoticons/Count");
    if (!objEmoticonPanel)
        if (engine::GameObject* o = root.Find("Emoticons"))
            objEmoticonPanel = engine::Handle<engine::GameObject>(o);
    if (!m_Shout.objBoard)
        if (engine::GameObject* o = root.Find("ShoutBoard"))
            m_Shout.objBoard = engine::Handle<engine::GameObject>(o);
    // This has to come after the lookup of inputChat_N, whose own label is the default.
    if (!labelInput)
        if (InputField* input = inputChat_N.Get()) labelInput = input->label;

    // The callbacks hold a handle instead of `this` and resolve it on each call, so one that fires
    // after the window has gone does nothing.
    const auto self = engine::Handle<ChatWindow>(this);
    auto call = [self](void (ChatWindow::*handler)()) {
        return [self, handler] {
            if (ChatWindow* me = self.Get()) (me->*handler)();
        };
    };
    // The button's name is copied into the callback, because the handler reads the number out of
    // it when the click comes.
    auto callNamed = [self](void (ChatWindow::*handler)(const std::string&), std::string name) {
        return [self, handler, name = std::move(name)] {
            if (ChatWindow* me = self.Get()) (me->*handler)(name);
        };
    };
    if (InputField* input = inputChat_N.Get())
        input->onSubmit.Add([self](const std::string&) {
            if (ChatWindow* me = self.Get()) me->OnSubmitChat_N();
        });
    if (InputField* input = InputChat_U.Get())
        input->onSubmit.Add([self](const std::string&) {
            if (ChatWindow* me = self.Get()) me->OnSubmitChat_U();
        });
    if (InputField* input = m_Shout.InputShout_U.Get())
        input->onSubmit.Add([self](const std::string&) {
            if (ChatWindow* me = self.Get()) me->OnSubmitShout();
        });
    AddClick(root.Find("EmoticonBtn"), call(&ChatWindow::OnClickEmoticonPanel));
    AddClick(root.Find("Pages/Item/Shout"), call(&ChatWindow::OnClickShoutItem));
    AddClick(root.Find("ShoutBoard/Send"), call(&ChatWindow::OnSubmitShout));
    AddClick(root.Find("ShoutBoard/Close"), call(&ChatWindow::OnClickShoutClose));
    // The emoticon buttons share one handler and are told apart by name: "Emoticon_503" is passed
    // on whole and OnClickEmoticon takes the number from it.
    if (engine::GameObject* icons = objEmoticonPanel.Get())
        for (Button* button : icons->GetComponentsInChildren<Button>(true))
            if (button->gameObject().name().starts_with("Emoticon_"))
                AddClick(&button->gameObject(),
                         callNamed(&ChatWindow::OnClickEmoticon, button->gameObject().name()));
    if (engine::GameObject* emotions = root.Find("Pages/Item/Emotions"))
        for (engine::GameObject* button : emotions->children())
            if (button->name().starts_with("Emotion_"))
                AddClick(button, callNamed(&ChatWindow::OnClickEmotion, button->name()));
    // The window's children may hold toggles of other groups, so the group number decides which
    // ones are tabs.
    for (Toggle* tab : root.GetComponentsInChildren<Toggle>(true)) {
        if (tab->group != kTabGroup) continue;
        tab->onChange.Add([self](Toggle& t, bool byUser) {
            ChatWindow* me = self.Get();
            if (!me) return;
            me->OnChangeTab();
            // Item counts are refreshed only when the user switches the item tab on. A tab that
            // goes off, or is set by code, just updates the pages.
            if (byUser && t.value() && t.gameObject().name() == "Tab_Item") me->OnClickItemTab();
        });
    }
}

void ChatWindow::Start() {
    // Of the two text inputs only the widget one shows after start; InputChat_U is wired but
    // hidden.
    if (engine::ui::InputField* standard = InputChat_U.Get()) standard->gameObject().SetActive(false);
    if (engine::ui::InputField* input = inputChat_N.Get()) input->gameObject().SetActive(true);
    if (engine::ui::Label* label = labelInput.Get()) label->maxLines = 1;
    HideShout();
    if (engine::GameObject* picker = objEmoticonPanel.Get()) picker->SetActive(false);
    RefreshItemCount();
    // The tab group's active tab is selected again once the scene has settled, so its list shows.
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this, [](ChatWindow* me) { me->OnChangeTab(); }), 0.1);
}

void ChatWindow::OnChangeTab() {
    // Each tab's page is set from its own toggle, not just the page of the tab that changed, so
    // the pages match the toggles after the last change event whatever order the events came in.
    for (engine::ui::Toggle* tab : gameObject().GetComponentsInChildren<engine::ui::Toggle>(true)) {
        if (tab->group != kTabGroup) continue;
        const std::string& name = tab->gameObject().name();
        const auto underscore = name.find('_');
        if (underscore == std::string::npos) continue;
        // The part after the underscore names the page: "Tab_Item" switches "Pages/Item". A tab
        // with no such page is skipped.
        if (engine::GameObject* page = gameObject().Find("Pages/" + name.substr(underscore + 1)))
            page->SetActive(tab->value());
    }
}

// --- the lists ---

void ChatWindow::AddSystemMsg(const std::string& text) {
    // The text goes in as it is, with its markup live, so a caller that includes a player's name
    // or words has to escape them first.
    AddLine(tlAll, text);
}

void ChatWindow::AddJackpot(const std::string& text) {
    AddLine(tlAll, text);
}

// Bet lines go to the bet list alone and are not repeated in tlAll.
void ChatWindow::AddBet(const std::string& text) {
    AddLine(tlBet, text);
}

// The packet's eType carries both table and kind: 23 is table 2, kind 3. An eType that names no
// known table throws std::out_of_range before anything is shown or passed on.
void ChatWindow::AddChat(const pktUserChat& pkt) {
    const auto& rooms = DataManager::instance()->m_pRoomList;
    const int table = pkt.eType / kKinds;
    // The sign is tested on eType itself because integer division rounds towards zero: -5 / 10 is
    // 0 and would pass for table 0.
    if (pkt.eType < 0 || static_cast<std::size_t>(table) >= rooms.size())
        throw std::out_of_range(fmt::format("chat eType {0} names no table of {1}", pkt.eType, rooms.size()));
    // A room without info yields a default pktRoomInfo, so the line can still be built.
    const pktRoomInfo info = rooms[static_cast<std::size_t>(table)].pInfo.value_or(pktRoomInfo{});
    const int kind = pkt.eType % kKinds;
    // Everything but 0 and 9 takes this branch, including 5 to 8, which ChatKind does not name.
    if (kind != kText && kind != kText9) {
        if (LobbyManager* lobby = LobbyManager::Find())
            lobby->UseChatItem(pkt);
        else
            engine::Log("> ChatWindow : no table controller, the chat item is skipped");
        return;
    }
    // Escaping comes before the line is put together: the window's own "[BBBBBB]" and "[-]" must
    // stay live markup, while the same characters in a name or message must not.
    const std::string name = engine::ui::EscapeMarkup(pkt.szName);
    const std::string text = engine::ui::EscapeMarkup(pkt.szMsg);
    // Chat of the player's own table reads "> Ann : hi". From another table whose room type is 2
    // it reads "> Ann : hi [2]" in grey.
    const std::string line =
        table == Global::instance()->ROOM_ID
            ? fmt::format("> {0} : {1}", name, text)
            : fmt::format("[BBBBBB]> {0} : {1} [{2}][-]", name, text, static_cast<int>(info.eType));
    AddLine(tlChat, line);
    AddLine(tlAll, line);
}

// --- sending text ---

std::string ChatWindow::StripInput(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::string_view rest = text;
    // A single pass from left to right: a tag at the front is dropped whole, otherwise one byte is
    // copied, so "[b]hi[/b]" becomes "hi". Going byte by byte does not split UTF-8 characters, as
    // '[' never occurs inside a multibyte one.
    while (!rest.empty()) {
        if (const std::size_t tag = TagLength(rest)) {
            rest.remove_prefix(tag);
            continue;
        }
        out += rest.front();
        rest.remove_prefix(1);
    }
    return out;
}

// The callers clear their input only on true, so text that was not sent stays there for another
// try.
bool ChatWindow::SendText(const std::string& text) {
    if (text.empty()) return false;
    // Blankness is judged on the stripped text: "[b] [/b]" leaves one space and is refused. Text
    // that passes is sent with its leading and trailing spaces.
    const std::string plain = StripInput(text);
    if (IsBlank(plain)) return false;
    // During a table change there is no table to speak at; the text stays in the input.
    if (!AtTable()) return false;
    // The client never runs inside the development editor, so a text starting with '/' is chat
    // like any other (the operator commands go through the operator panel).
    WebSocketManager::instance()->Send_UserChat(plain, kText);
    return true;
}

void ChatWindow::OnSubmitChat_N() {
    engine::ui::InputField* input = inputChat_N.Get();
    if (!input) return;
    // A guest gets a notice and keeps the typed text; OnSubmitChat_U refuses without a notice.
    if (DataManager::instance()->IS_GUEST) {
        if (MsgBox* box = MsgBox::Layer()) box->ShowStatusBar(kGuestRefusal, kGuestRefusalSeconds);
        return;
    }
    if (SendText(input->value())) input->SetValue("");
}

void ChatWindow::OnSubmitChat_U() {
    engine::ui::InputField* input = InputChat_U.Get();
    if (!input || DataManager::instance()->IS_GUEST) return;
    if (SendText(input->value())) input->SetValue("");
}

// --- emoticons ---

void ChatWindow::OnClickEmoticonPanel() {
    if (engine::GameObject* picker = objEmoticonPanel.Get()) picker->SetActive(!picker->activeSelf());
}

// The button number holds two values for premium emoticons: 515 / 10 = 51 is the item to use and
// 515 % 10 = 5 is the message text. Button 503 is not above kFreeEmoticonMax, so it sends "3"
// without using an item.
void ChatWindow::OnClickEmoticon(const std::string& szButtonName) {
    const int n = RoomPanel::NumberAfterUnderscore(szButtonName, -1);
    if (n < 0) {
        engine::LogWarning(
            fmt::format("# ChatWindow : the emoticon button \"{0}\" has no number", szButtonName));
        return;
    }
    // Shared by both paths: called at once for a free emoticon, and after the server's agreement
    // for a premium one. The picker therefore stays open when nothing was sent.
    auto sent = [self = engine::Handle<ChatWindow>(this)] {
        if (ChatWindow* me = self.Get()) {
            if (engine::GameObject* picker = me->objEmoticonPanel.Get()) picker->SetActive(false);
            me->RefreshItemCount();
        }
    };
    const std::string number = std::to_string(n % 10);
    if (!AtTable()) return;
    if (n <= kFreeEmoticonMax) {
        WebSocketManager::instance()->Send_UserChat(number, kEmoticon);
        sent();
        return;
    }
    // The message waits for the server's answer, and a refusal ends here. The lobby's items are
    // refreshed before sent() redraws the count labels.
    UseItem(n / 10, [number, sent](bool bSuccess) {
        if (!bSuccess) return;
        if (LobbyManager* lobby = LobbyManager::Find()) lobby->RefreshItems();
        WebSocketManager::instance()->Send_UserChat(number, kPremium);
        sent();
    });
}

// This only copies the counts DataManager holds into the labels, so it has to be called again
// after they change. Labels that were not found are skipped.
void ChatWindow::RefreshItemCount() {
    const DataManager& data = *DataManager::instance();
    if (auto* label = m_ItemCount.labelShout.Get()) label->SetText(data.GetItemCountStr(kShoutItem));
    if (auto* label = m_ItemCount.labelEmotion.Get()) label->SetText(data.GetItemCountStr(kEmotionItem));
    if (auto* label = m_ItemCount.labelEmoticon.Get()) label->SetText(data.GetItemCountStr(kEmoticonItem));
}

void ChatWindow::OnClickItemTab() {
    RefreshItemCount();
}

// --- shout and emotion ---

void ChatWindow::OnClickShoutItem() {
    pktItem item;
    item.nItemNo = kShoutItem;
    DataManager::instance()->IsItemUsable(item);
    engine::ui::InputField* field = m_Shout.InputShout_U.Get();
    if (engine::GameObject* board = m_Shout.objBoard.Get()) board->SetActive(true);
    // The field's parent is activated besides the board, since a field linked by the scene need
    // not sit directly under objBoard. HideShout switches off the same three objects.
    if (field) {
        if (engine::GameObject* parent = field->gameObject().parent()) parent->SetActive(true);
        field->gameObject().SetActive(true);
        // On mobile browser builds the field is shown without focus and the player selects it.
        if (!Global::instance()->IS_MOBILE_WEBGL) field->Select();
    }
}

// The typed text is left in the field; OnClickShoutClose and OnSubmitShout clear it themselves
// before they call this.
void ChatWindow::HideShout() {
    if (engine::ui::InputField* field = m_Shout.InputShout_U.Get()) {
        field->gameObject().SetActive(false);
        if (engine::GameObject* parent = field->gameObject().parent()) parent->SetActive(false);
    }
    if (engine::GameObject* board = m_Shout.objBoard.Get()) board->SetActive(false);
}

// At most one overlay closes per call, the shout board first, so with both open it takes two calls
// to close them.
bool ChatWindow::CloseOverlay() {
    if (engine::GameObject* board = m_Shout.objBoard.Get(); board && board->activeSelf()) {
        OnClickShoutClose();
        return true;
    }
    if (engine::GameObject* picker = objEmoticonPanel.Get(); picker && picker->activeSelf()) {
        picker->SetActive(false);
        return true;
    }
    return false;
}

void ChatWindow::OnClickShoutClose() {
    if (engine::ui::InputField* field = m_Shout.InputShout_U.Get()) field->SetValue("");
    HideShout();
}

void ChatWindow::OnSubmitShout() {
    engine::ui::InputField* field = m_Shout.InputShout_U.Get();
    if (!field || field->value().empty()) return;
    // The stripped copy travels with the request, so edits made while the server's answer is
    // pending do not change what is shouted.
    const std::string plain = StripInput(field->value());
    if (IsBlank(plain) || !AtTable()) return;
    UseItem(kShoutItem, [self = engine::Handle<ChatWindow>(this), plain](bool bSuccess) {
        if (!bSuccess) return;
        // The shout is sent before the window is looked up: the item use has been agreed by now,
        // so the message must go out even if the window is gone.
        WebSocketManager::instance()->Send_UserChat(plain, kShout);
        ChatWindow* me = self.Get();
        if (!me) return;
        if (engine::ui::InputField* f = me->m_Shout.InputShout_U.Get()) f->SetValue("");
        me->HideShout();
        me->RefreshItemCount();
    });
}

// "Emotion_3" sends "3". The part after the underscore stays text, unlike in OnClickEmoticon,
// which needs a number to calculate with.
void ChatWindow::OnClickEmotion(const std::string& szButtonName) {
    const auto underscore = szButtonName.find('_');
    if (underscore == std::string::npos) return;
    // The number goes out as the button names it.
    const std::string number = szButtonName.substr(underscore + 1);
    if (!AtTable()) return;
    UseItem(kEmotionItem, [self = engine::Handle<ChatWindow>(this), number](bool bSuccess) {
        if (!bSuccess) return;
        WebSocketManager::instance()->Send_UserChat(number, kEmotion);
        if (ChatWindow* me = self.Get()) me->RefreshItemCount();
    });
}
