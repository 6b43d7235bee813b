// The page bridges: the "no page" answers and the forwarders into a page, the referral and share
// links, the mini-app events and the page's visibility at the table, the prompt relays and the
// full-screen keeper, all reached the way a page reaches them (PageCallbacks by name).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/SoundManager.h"
#include "foundation/bridges/FullScreen.h"
#include "foundation/bridges/PageAway.h"
#include "foundation/bridges/PageCallbacks.h"
#include "foundation/bridges/TelegramPlugin.h"
#include "foundation/bridges/UIInputWebGL.h"
#include "foundation/bridges/WebGLPlugin.h"
#include "foundation/bridges/WebGLPromptInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/PageBridge.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/UISystem.h"
#include "tests/foundation/shell/ShellFixture.h"

using shell_testing::RecordingShellTable;
using shell_testing::ShellWorld;

namespace {

// A page that records every call made into it and answers unlike the "no page" defaults.
class RecordingPage : public engine::PageBridge {
public:
    // Holds call names in the order they arrive, with arguments added after a space. The
    // forwarding test compares the whole list, so an extra or repeated call fails it as surely as
    // a missing one.
    std::vector<std::string> calls;
    // Read anew at each IsFullScreen call, so a test can change it between frames. It starts false
    // because the answer without a page is true.
    bool fullScreen = false;

    std::string GetInitData() override { return Record("GetInitData", "user=1"); }
    void InitEvent() override { calls.push_back("InitEvent"); }
    bool IsActive() override { return Record("IsActive", true); }
    bool IsTelegramFullScreen() override { return Record("IsTelegramFullScreen", true); }
    void RequestFullscreen() override { calls.push_back("RequestFullscreen"); }
    void ExitFullscreen() override { calls.push_back("ExitFullscreen"); }
    bool IsOrientationLocked() override { return Record("IsOrientationLocked", true); }
    void LockOrientation() override { calls.push_back("LockOrientation"); }
    void UnlockOrientation() override { calls.push_back("UnlockOrientation"); }
    bool IsExpanded() override { return Record("IsExpanded", true); }
    void Expand() override { calls.push_back("Expand"); }
    void Close() override { calls.push_back("Close"); }
    std::string GetStartParam() override { return Record("GetStartParam", "ref_XY"); }
    std::string GetUserId() override { return Record("GetUserId", "77"); }
    // False here because the answer without a page is true. With equal answers, a bridge that
    // ignored the page would still return the expected value.
    bool IsMobile() override { return Record("IsMobile", false); }
    bool IsAosWebGL() override { return Record("IsAosWebGL", true); }
    bool IsIosWebGL() override { return Record("IsIosWebGL", true); }
    std::string GetBrowser() override { return Record("GetBrowser", "firefox"); }
    std::string GetPlatform() override { return Record("GetPlatform", "web"); }
    void OpenURL(std::string_view url) override { calls.push_back("OpenURL " + std::string(url)); }
    void OpenWeb(std::string_view url) override { calls.push_back("OpenWeb " + std::string(url)); }
    void WakeLockOn() override { calls.push_back("WakeLockOn"); }
    void WakeLockOff() override { calls.push_back("WakeLockOff"); }
    void Reload() override { calls.push_back("Reload"); }
    void CopyToClipboard(std::string_view text) override {
        calls.push_back("CopyToClipboard " + std::string(text));
    }
    void InitFullScreen() override { calls.push_back("InitFullScreen"); }
    int GetOrientation() override { return Record("GetOrientation", 90); }
    bool IsFullScreen() override { return Record("IsFullScreen", fullScreen); }
    void FullScreen() override { calls.push_back("FullScreen"); }
    void ExitFullScreen() override { calls.push_back("ExitFullScreen"); }
    void ArmAutoFullScreen() override { calls.push_back("ArmAutoFullScreen"); }
    void ScreenLock() override { calls.push_back("ScreenLock"); }
    void ScreenUnlock() override { calls.push_back("ScreenUnlock"); }
    // The three arguments are joined with bars and none is dropped when empty, so a prompt with no
    // text ends in a bare "|". That makes an empty text visible to the comparison.
    void RequestNativePopUp(std::string_view id, std::string_view description,
                            std::string_view text) override {
        calls.push_back("RequestNativePopUp " + std::string(id) + "|" + std::string(description) + "|" +
                        std::string(text));
    }

private:
    // T comes from the answer: a quoted literal is passed through as a pointer and becomes a
    // std::string only in the caller's return. The call is noted before the answer is given.
    template <class T> T Record(const char* name, T answer) {
        calls.push_back(name);
        return answer;
    }
};

// The server link as the page events see it: ready or not.
class ReadyLink : public engine::Component, public ShellLink {
public:
    void ConnectServer(int) override {}
    void Close() override {}
    // This and IsLinkReady read the same flag, so the tests do not tell which of the two the page
    // events ask.
    bool IS_CONNECT() const override { return ready; }
    int ConnectFrom() const override { return 1; }
    bool IsLinkReady() const override { return ready; }
    // Registers this object as the ShellLink hook, which is how code that knows only the interface
    // gets to it.
    void Awake() override { RegisterShellHook<ShellLink>(this); }
    bool ready = true;
};

// What a call gives, as text.
std::string Text(bool value) {
    // The overload is picked by the type the bridge call returns. A raw char pointer would land
    // here too, since pointer to bool beats the conversion to std::string, and would print "true"
    // instead of its text.
    return value ? "true" : "false";
}
std::string Text(int value) {
    return std::to_string(value);
}
// The quotes keep an empty string, shown as two quote marks, apart from the "-" that stands for a
// call with no result.
std::string Text(const std::string& value) {
    return "\"" + value + "\"";
}

// One row of the forwarding table. The call runs up to twice, first without a page and then with
// one, so it must be repeatable and keep nothing between runs.
struct Forwarder {
    const char* name;
    std::function<std::string()> call;
    const char* noPage;   // the answer without a page
    const char* withPage; // the recording page's answer
    const char* pageCall; // what the page recorded
};

} // namespace

TEST(PageBridges, ForwardEachCallToThePageAndGiveTheNoPageAnswersWithoutOne) {
    using T = TelegramPlugin;
    using W = WebGLPlugin;
    // Wraps a call that returns nothing so that it fits the row's function type, giving "-" as its
    // answer. The inner lambda copies f, because the parameter is gone by the time the row is run.
    auto none = [](auto f) {
        return [f] {
            f();
            return std::string("-");
        };
    };
    // Where a call has an answer, its two expected values differ, such as 0 and 90 for
    // GetOrientation, so a match proves which side answered. Rows with "-" on both sides are
    // proven only by the recorded page call.
    const Forwarder table[] = {
        {"getInitData", [] { return Text(T::getInitData()); }, "\"\"", "\"user=1\"", "GetInitData"},
        {"pInitEvent", none([] { T::pInitEvent(); }), "-", "-", "InitEvent"},
        {"pIsActive", [] { return Text(T::pIsActive()); }, "false", "true", "IsActive"},
        {"pIsFullScreen", [] { return Text(T::pIsFullScreen()); }, "false", "true", "IsTelegramFullScreen"},
        {"pRequestFullscreen", none([] { T::pRequestFullscreen(); }), "-", "-", "RequestFullscreen"},
        {"pExitFullscreen", none([] { T::pExitFullscreen(); }), "-", "-", "ExitFullscreen"},
        {"pIsOrientationLocked", [] { return Text(T::pIsOrientationLocked()); }, "false", "true",
         "IsOrientationLocked"},
        {"lockOrientation", none([] { T::lockOrientation(); }), "-", "-", "LockOrientation"},
        {"unlockOrientation", none([] { T::unlockOrientation(); }), "-", "-", "UnlockOrientation"},
        {"isExpanded", [] { return Text(T::isExpanded()); }, "false", "true", "IsExpanded"},
        {"expand", none([] { T::expand(); }), "-", "-", "Expand"},
        {"pClose", none([] { T::pClose(); }), "-", "-", "Close"},
        {"getStartParam", [] { return Text(T::getStartParam()); }, "\"\"", "\"ref_XY\"", "GetStartParam"},
        {"getUserId", [] { return Text(T::getUserId()); }, "\"\"", "\"77\"", "GetUserId"},
        {"IsMobile", [] { return Text(W::IsMobile()); }, "true", "false", "IsMobile"},
        {"IsAosWebGL", [] { return Text(W::IsAosWebGL()); }, "false", "true", "IsAosWebGL"},
        {"IsIosWebGL", [] { return Text(W::IsIosWebGL()); }, "false", "true", "IsIosWebGL"},
        {"GetBrowser", [] { return Text(W::GetBrowser()); }, "\"mobile\"", "\"firefox\"", "GetBrowser"},
        {"GetPlatform", [] { return Text(W::GetPlatform()); }, "\"mobile\"", "\"web\"", "GetPlatform"},
        {"OpenURL", none([] { W::OpenURL("duzezare://gameClient"); }), "-", "-",
         "OpenURL duzezare://gameClient"},
        {"OpenWeb", none([] { W::OpenWeb("https://a.example/"); }), "-", "-", "OpenWeb https://a.example/"},
        {"wakeLockOn", none([] { W::wakeLockOn(); }), "-", "-", "WakeLockOn"},
        {"wakeLockOff", none([] { W::wakeLockOff(); }), "-", "-", "WakeLockOff"},
        {"pReload", none([] { W::pReload(); }), "-", "-", "Reload"},
        {"Init_FullScreen", none([] { W::Init_FullScreen(); }), "-", "-", "InitFullScreen"},
        {"GetOrientation", [] { return Text(W::GetOrientation()); }, "0", "90", "GetOrientation"},
        {"IsFullScreen", [] { return Text(W::IsFullScreen()); }, "true", "false", "IsFullScreen"},
        {"FullScreen", none([] { W::FullScreen(); }), "-", "-", "FullScreen"},
        {"ExitFullScreen", none([] { W::ExitFullScreen(); }), "-", "-", "ExitFullScreen"},
        {"ArmAutoFullScreen", none([] { W::ArmAutoFullScreen(); }), "-", "-", "ArmAutoFullScreen"},
        {"ScreenLock", none([] { W::ScreenLock(); }), "-", "-", "ScreenLock"},
        {"ScreenUnlock", none([] { W::ScreenUnlock(); }), "-", "-", "ScreenUnlock"},
        {"pCopyToClipboard", none([] { W::pCopyToClipboard("invite"); }), "-", "-", "CopyToClipboard invite"},
    };
    for (const Forwarder& f : table) {
        SCOPED_TRACE(f.name);
        // Without a page the clipboard copy reaches the system's clipboard: not for a test.
        if (std::string_view(f.name) != "pCopyToClipboard") {
            // Runs before this row's scope opens, so no page is current. From the second row on it
            // also shows that the previous row's scope took its page away when it ended.
            EXPECT_EQ(f.call(), f.noPage);
        }
        RecordingPage page;
        // Declared after the page, so it is destroyed first and the bridge is not left pointing at
        // a dead page.
        engine::CurrentPageBridgeScope scope(page);
        EXPECT_EQ(f.call(), f.withPage);
        // The list must hold exactly one entry: a bridge that asked the page something else first,
        // or called it twice, would fail here even with the right answer.
        EXPECT_EQ(page.calls, std::vector<std::string>{f.pageCall});
    }
}

TEST(PageBridges, ReferralAndShareLinksCarryTheEncodedCode) {
    ShellWorld env;
    std::vector<std::string> opened;
    // Records the address in place of opening it and reports success. It holds a reference to the
    // local list, so it has to be taken off again before the test ends.
    engine::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string landing = Global::URL_LANDING();
    struct Case {
        const char* name;
        // Missing and empty are separate cases, and both must give empty links, not a link that
        // ends in a bare "ref_" or "?ref=".
        std::optional<std::string> code;
        bool telegram;
        std::string telegramLink, myLink;
    };
    // The Telegram flag changes only the second link: "AB12" gives the landing address outside and
    // the bot link inside, while the first link is the same in both. In "a b&c/d" the space,
    // ampersand and slash become %20, %26 and %2F, so the code cannot break up the query.
    const Case cases[] = {
        {"outside Telegram", "AB12", false, "https://t.me/TolvaneBot/dice?startapp=ref_AB12",
         landing + "?ref=AB12"},
        {"inside Telegram", "AB12", true, "https://t.me/TolvaneBot/dice?startapp=ref_AB12",
         "https://t.me/TolvaneBot/dice?startapp=ref_AB12"},
        {"a code to encode", "a b&c/d", false, "https://t.me/TolvaneBot/dice?startapp=ref_a%20b%26c%2Fd",
         landing + "?ref=a%20b%26c%2Fd"},
        {"no code", std::nullopt, false, "", ""},
        {"an empty code", "", true, "", ""},
    };
    DataManager& data = *DataManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.REFERRAL_CODE = c.code;
        data.IS_TELEGRAM = c.telegram;
        EXPECT_EQ(TelegramPlugin::getTelegramReferralLink(), c.telegramLink);
        EXPECT_EQ(TelegramPlugin::getMyReferralLink(), c.myLink);

        opened.clear();
        // The result tells whether there was a link to share. With no code it is false, and the
        // handler must not have been called at all.
        EXPECT_EQ(TelegramPlugin::shareReferralLink(""), !c.myLink.empty());
        // The link is encoded as a whole, so a code that was already encoded is encoded again: its
        // "%20" travels as "%2520" and is back to "%20" once the share page decodes its url
        // parameter. The empty caption passed above is replaced by a default text.
        const std::vector<std::string> shared{
            "https://t.me/share/url?url=" + engine::PercentEncode(c.myLink) +
            "&text=Play%20Tolvane%20with%20me%21"};
        EXPECT_EQ(opened, c.myLink.empty() ? std::vector<std::string>{} : shared);
    }
    data.REFERRAL_CODE = "AB12";
    data.IS_TELEGRAM = false;
    opened.clear();
    TelegramPlugin::shareReferralLink("Come & win");
    // The tail is spelled out to pin that the link's own "?" and "=" are encoded with the rest.
    // The caption's ampersand becomes %26, as a bare one would end the text parameter early.
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://t.me/share/url?url=" + engine::PercentEncode(landing) +
                                       "%3Fref%3DAB12&text=Come%20%26%20win"});
    engine::UrlOpener::SetHandler({});

    struct Start {
        const char* param;
        const char* referrer;
    };
    // Only a start parameter with the "ref_" prefix names a referrer: "ref_XY9" gives "XY9".
    // Without the prefix, with nothing after it, or with no parameter at all the answer is empty.
    for (const Start& s : {Start{"ref_XY9", "XY9"}, Start{"XY9", ""}, Start{"ref_", ""}, Start{"", ""}}) {
        class StartPage : public engine::PageBridge {
        public:
            explicit StartPage(std::string p) : param(std::move(p)) {}
            std::string GetStartParam() override { return param; }
            std::string param;
        } page{s.param};
        engine::CurrentPageBridgeScope scope(page);
        EXPECT_EQ(TelegramPlugin::getReferrerId(), s.referrer) << s.param;
    }
}

TEST(PageBridges, MiniAppEventsMoveThePlayerOnlyAtTheTableAndOnceEachWay) {
    struct Case {
        const char* scene;
        std::vector<std::string> events;
        std::vector<std::string> calls;
    };
    // In the first case the second "Deactivated" finds the player already away and the second
    // "Activated" finds the player seated, so six events give two calls. The last two events of
    // that case move nobody. The final case shows that names are matched exactly, by case and to
    // the last character.
    const Case cases[] = {
        {"Lobby",
         {"Deactivated", "Deactivated", "Activated", "Activated", "FullscreenChanged", "BackButtonClicked"},
         {"out 0", "in 0"}},
        {"Lobby", {"Activated"}, {}}, // seated already
        {"Login", {"Deactivated", "Activated"}, {}},
        {"Lobby", {"Deactivated!", "deactivated"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.events));
        // A new world for each case, so the table's record and the player's seat start afresh and
        // one case cannot satisfy or spoil the next.
        ShellWorld env;
        auto* table = env.AddPersistent<RecordingShellTable>("Lobby controller");
        env.EnterScene(c.scene);
        env.global().ROOM_ID = 0;
        std::vector<TelegramPlugin::TelegramEvent> heard;
        // The callback writes into the local list by reference, so it must be removed by this id
        // before the list goes out of scope.
        const int id =
            TelegramPlugin::AddEventCallback([&](TelegramPlugin::TelegramEvent e) { heard.push_back(e); });
        std::size_t known = 0;
        for (const std::string& name : c.events) {
            // True means that the object and method were found, not that the name was a known
            // event: the misspelled names in the last case are delivered as well.
            EXPECT_TRUE(PageCallbacks::SendMessage("TelegramPlugin", "onEvent", name));
            if (TelegramPlugin::ParseEvent(name)) ++known;
        }
        TelegramPlugin::RemoveEventCallback(id);
        EXPECT_EQ(table->calls, c.calls);
        EXPECT_EQ(TelegramPlugin::instance()->aa, c.events);
        // Listeners hear each event that parses, even where the player does not move: in the login
        // scene the table gets no call, yet the counts must still agree. A name that does not
        // parse reaches no listener.
        EXPECT_EQ(heard.size(), known);
    }
}

TEST(PageBridges, APageHiddenAtTheTableLeavesAndMutesOnlyOnADesktopPageWithTheLinkReady) {
    struct Case {
        const char* name;
        bool mobileWeb, ready;
        const char* scene;
        std::vector<std::string> states;
        std::vector<std::string> calls;
        bool mutedAfter;
    };
    // "prerender" after "hidden" neither brings the player back nor sends a second leave, and the
    // sound stays muted. Each of the last three cases changes one condition from the first, so
    // each condition alone is enough to stop both the leave and the mute.
    const Case cases[] = {
        {"hidden then visible", false, true, "Lobby", {"hidden", "visible"}, {"out 0", "in 0"}, false},
        {"hidden twice", false, true, "Lobby", {"hidden", "prerender"}, {"out 0"}, true},
        {"a mobile web page", true, true, "Lobby", {"hidden"}, {}, false},
        {"the link not ready", false, false, "Lobby", {"hidden"}, {}, false},
        {"the login scene", false, true, "Login", {"hidden"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld env;
        auto* table = env.AddPersistent<RecordingShellTable>("Lobby controller");
        // Set before the first visibility event, since the component starts out ready.
        env.AddPersistent<ReadyLink>("Link")->ready = c.ready;
        env.EnterScene(c.scene);
        env.global().ROOM_ID = 0;
        env.global().IS_MOBILE_WEBGL = c.mobileWeb;
        for (const std::string& state : c.states)
            EXPECT_TRUE(PageCallbacks::SendMessage("WebGLPlugin", "OnVisibilityChange", state));
        EXPECT_EQ(table->calls, c.calls);
        // The mute follows the seat: where the player was not moved the music must still be
        // audible, and coming back turns it on again.
        EXPECT_EQ(SoundManager::instance()->bgmSource()->mute(), c.mutedAfter);
    }

    // Both page events share the seat: "Deactivated" then "hidden" leaves once.
    ShellWorld env;
    auto* table = env.AddPersistent<RecordingShellTable>("Lobby controller");
    env.AddPersistent<ReadyLink>("Link");
    env.EnterScene("Lobby");
    env.global().ROOM_ID = 0;
    // Four events, two moves: "Deactivated" leaves, "hidden" finds the player away, "visible"
    // brings the player back and "Activated" finds the player seated. Either source can undo what
    // the other did.
    PageCallbacks::SendMessage("TelegramPlugin", "onEvent", "Deactivated");
    PageCallbacks::SendMessage("WebGLPlugin", "OnVisibilityChange", "hidden");
    PageCallbacks::SendMessage("WebGLPlugin", "OnVisibilityChange", "visible");
    PageCallbacks::SendMessage("TelegramPlugin", "onEvent", "Activated");
    EXPECT_EQ(table->calls, (std::vector<std::string>{"out 0", "in 0"}));
    // A new table scene starts seated.
    PageCallbacks::SendMessage("TelegramPlugin", "onEvent", "Deactivated");
    env.EnterScene("Lobby");
    // The "Deactivated" just before had set the away state. Were it kept into the new scene, the
    // next leave would be taken for a repeat and dropped.
    EXPECT_FALSE(PageAway::instance()->IsAway());
}

TEST(PageBridges, PromptAnswersReachTheirInputsByNameAndNothingElseIsReached) {
    ShellWorld env;
    engine::ui::UISystem::Of(env.tw.world);
    RecordingPage page;
    engine::CurrentPageBridgeScope scope(page);

    // The chat's input, on a mobile web page: the tap opens the prompt and marks the object.
    engine::GameObject* chat = env.tw.world.CreateObject("ChatInput");
    auto* input = chat->AddComponent<UIInputWebGL>();
    // Shown to the player as the prompt's description, as the recorded request below confirms.
    input->defaultText = "Say something";
    std::vector<std::string> submitted;
    input->onSubmit.Add([&](const std::string& text) { submitted.push_back(text); });
    env.global().IS_MOBILE = true;
    env.global().IS_MOBILE_WEBGL = true;
    // The click renames the object, raises the shared open flag and then leaves the editing to the
    // page.
    input->OnPointerClick({});
    EXPECT_EQ(chat->name(), "ChatInput(Selected for Input)");
    EXPECT_TRUE(WebGLPlugin::IsNativeInputOpen);
    // The id sent is the name with its mark. The page addresses its answer by object name, so
    // sending the unmarked name would leave the answer without a receiver.
    EXPECT_EQ(page.calls.back(), "RequestNativePopUp ChatInput(Selected for Input)|Say something|");
    // The toolkit's own editing must not start as well, or two editors would be open on one field.
    EXPECT_FALSE(input->isSelected());

    // One answer does all the closing work: it takes the mark off the name, lowers the open flag,
    // stores the text and fires onSubmit once.
    EXPECT_TRUE(
        PageCallbacks::SendMessage("ChatInput(Selected for Input)", "ReceiveInputFieldText", "hello"));
    EXPECT_EQ(chat->name(), "ChatInput");
    EXPECT_FALSE(WebGLPlugin::IsNativeInputOpen);
    EXPECT_EQ(input->value(), "hello");
    EXPECT_EQ(submitted, std::vector<std::string>{"hello"});

    // Off a mobile web page the toolkit edits in place.
    env.global().IS_MOBILE_WEBGL = false;
    // IS_MOBILE is still true here, so it is IS_MOBILE_WEBGL that decides between the page's
    // prompt and editing in place.
    input->OnPointerClick({});
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(chat->name(), "ChatInput");

    // The mentor name, a standard field with the prompt component: without OnConfirmed only the
    // text changes; with it, the callback hears the text.
    engine::GameObject* mentor = env.tw.world.CreateObject("MentorInput");
    auto* field = mentor->AddComponent<engine::ui::InputField>();
    auto* prompt = mentor->AddComponent<WebGLPromptInput>();
    // Sets up by hand the state of an open prompt: field selected, flag raised, name marked. Each
    // of the three must be undone by the answer, which the checks below test one by one.
    field->Select(true);
    WebGLPlugin::IsNativeInputOpen = true;
    mentor->SetName("MentorInput(Selected for Input)");
    EXPECT_TRUE(
        PageCallbacks::SendMessage("MentorInput(Selected for Input)", "ReceiveInputFieldText", "Kim"));
    EXPECT_EQ(field->value(), "Kim");
    EXPECT_EQ(mentor->name(), "MentorInput");
    EXPECT_FALSE(field->isSelected());
    EXPECT_FALSE(WebGLPlugin::IsNativeInputOpen);
    std::vector<std::string> confirmed;
    prompt->OnConfirmed = [&](const std::string& text) { confirmed.push_back(text); };
    // This time the name carries no mark and the open flag is down, and the answer is still
    // accepted.
    EXPECT_TRUE(PageCallbacks::SendMessage("MentorInput", "ReceiveInputFieldText", "Lee"));
    // Closing the overlay is a message of its own and confirms nothing: the list must still hold
    // "Lee" alone, with no empty entry after it.
    EXPECT_TRUE(PageCallbacks::SendMessage("MentorInput", "OnOverlayInputClosed", ""));
    EXPECT_EQ(confirmed, std::vector<std::string>{"Lee"});

    struct Refused {
        const char* object;
        const char* method;
        const char* argument;
    };
    // The first two rows swap methods that do work on the other object, so a method is accepted
    // only for its own receiver. "90deg" is refused because the argument is not wholly a number,
    // while "-90" passes below. "Destroy" shows that an existing object does not open up other
    // methods to the page.
    for (const Refused& r :
         {Refused{"TelegramPlugin", "OnVisibilityChange", "hidden"},
          Refused{"WebGLPlugin", "onEvent", "Activated"},
          Refused{"WebGLPlugin", "onOrientationChange", "90deg"}, Refused{"MentorInput", "Destroy", ""},
          Refused{"Nowhere", "ReceiveInputFieldText", "x"},
          Refused{"BasicManager", "ReceiveInputFieldText", "x"}}) {
        SCOPED_TRACE(std::string(r.object) + "." + r.method);
        EXPECT_FALSE(PageCallbacks::SendMessage(r.object, r.method, r.argument));
    }
    EXPECT_TRUE(PageCallbacks::SendMessage("WebGLPlugin", "onOrientationChange", "-90"));
    // A message to a missing object is refused through the result alone and leaves no line naming
    // it in the log.
    EXPECT_FALSE(env.log.Contains("Nowhere"));
}

TEST(PageBridges, TheFullScreenKeeperRunsOnlyOnAMobileWebPageAndWaitsForAnOpenPrompt) {
    ShellWorld env;
    RecordingPage page;
    engine::CurrentPageBridgeScope scope(page);
    engine::GameObject* desktop = env.tw.world.CreateObject("FullScreen");
    desktop->AddComponent<FullScreen>();
    // Adding the component while the mobile web flag is unset switches off the whole object, so
    // this first keeper adds nothing to the counts below.
    EXPECT_FALSE(desktop->activeSelf());

    // Must be set before the component is added, because the keeper's choice to stay active is
    // already visible right after that.
    env.global().IS_MOBILE_WEBGL = true;
    engine::GameObject* mobile = env.tw.world.CreateObject("FullScreen");
    mobile->AddComponent<FullScreen>();
    EXPECT_TRUE(mobile->activeSelf());
    // Counts over the page's whole record, so the later checks compare with an earlier count and
    // do not expect zero.
    auto arms = [&] { return std::count(page.calls.begin(), page.calls.end(), "ArmAutoFullScreen"); };
    env.tw.Frames(3);
    const auto armed = arms();
    // Two of three frames are enough, which leaves open whether the keeper already acts on its
    // first frame.
    EXPECT_GE(armed, 2); // each frame while the page is out of full screen
    // The page is still out of full screen, so only the open prompt can be what stops the arming
    // during these frames.
    WebGLPlugin::IsNativeInputOpen = true;
    env.tw.Frames(3);
    EXPECT_EQ(arms(), armed);
    // The flag is static and would outlive this test if left raised. With it down, the page being
    // in full screen is the only thing left to hold the keeper back.
    WebGLPlugin::IsNativeInputOpen = false;
    page.fullScreen = true;
    env.tw.Frames(3);
    EXPECT_EQ(arms(), armed);
}
