/*
 * Exercises the message layer, a single persistent object that shows one tab at a time: dialog,
 * status bar, wait cover, text input or loading cover. Showing something replaces what was there,
 * so most tests follow what becomes of the old dialog's callback and timer. While a dialog is up
 * the scene's own input object is off, and closing the layer turns it on again. A fatal dialog is
 * the exception to replacement and holds the layer until it is answered. Time passes only when a
 * test runs frames, and the last test reads drawn pixels.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/MsgBox.h"
#include "platform/res/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

// Answers a callback gets, in order.
struct Answers {
    std::vector<bool> got;
    // The callback points back at this object, so an Answers must outlive every dialog that still
    // holds its callback.
    MsgBox::Answer Callback() {
        return [this](bool yes) { got.push_back(yes); };
    }
};

// A world with a scene input object and the message layer made from its template.
class MsgBoxTest : public ::testing::Test {
protected:
    // The template has to be registered before it can be instantiated by name, and Find has a
    // layer to return only after that.
    MsgBoxTest() {
        events = tw.world.CreateObject("EventSystem");
        events->AddComponent<engine::ui::EventSystem>();
        MsgBox::RegisterTemplate();
        engine::Resources::Instance().Instantiate(MsgBox::kTemplateName);
        box = MsgBox::Find();
    }

    std::string MsgText() { return box->m_Box.labelMsgText->text(); }
    bool CancelShown() { return box->m_Box.objCancelBtn->activeSelf(); }
    // Looks at the layer as well as the tab, because activeSelf tells an object's own switch only:
    // a tab may stay switched on inside a hidden layer.
    bool Tab(int tab) { return box->IsActiveMsg() && box->objTab[static_cast<size_t>(tab)]->activeSelf(); }

    testing_support::TestWorld tw;
    GameObject* events = nullptr;
    MsgBox* box = nullptr;
};

} // namespace

TEST(MsgBoxLayer, CallsBeforeTheTemplateIsLoadedAreSkipped) {
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    // Without a loaded layer the result is null and a log line, not an exception, so a caller has
    // to check before using it.
    EXPECT_EQ(MsgBox::Layer(), nullptr);
    EXPECT_TRUE(log.Contains("# MsgBox: the message layer is not loaded"));
    EXPECT_EQ(MsgBox::Find(), nullptr);
}

TEST_F(MsgBoxTest, TheTemplateStartsHiddenAndSurvivesSceneLoads) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MsgBox::Layer(), box);
    EXPECT_FALSE(box->IsActiveMsg());
    EXPECT_FALSE(box->IsFadeOutStarted());
    EXPECT_TRUE(box->gameObject().IsPersistent());
    EXPECT_EQ(box->curType(), MsgType::MB_OK);
}

TEST_F(MsgBoxTest, EachDialogKindLaysOutItsButtons) {
    struct Case {
        MsgType type;
        bool cancelShown;
        float okX;
        const char* ok;
        const char* cancel;
    };
    // MB_SELECT changes nothing, so it keeps what MB_RETRY set.
    const Case cases[] = {
        {MsgType::MB_OK, false, 0, "OK", nullptr},
        {MsgType::MB_OK_CANCEL, true, -190, "OK", "Cancel"},
        {MsgType::MB_EXIT, false, 0, "Exit", nullptr},
        {MsgType::MB_RETRY, true, -190, "Retry", "Exit"},
        {MsgType::MB_SELECT, true, -190, "Retry", "Exit"},
    };
    // The dialogs follow one another without closing, so each must undo the layout before it:
    // MB_EXIT has to hide the Cancel button and move OK from -190 back to 0.
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.type);
        box->ShowMsgBox("Text " + std::to_string(kind), c.type);
        EXPECT_TRUE(Tab(MsgBox::TAB_BOX)) << kind;
        EXPECT_EQ(MsgText(), "Text " + std::to_string(kind));
        EXPECT_EQ(CancelShown(), c.cancelShown) << kind;
        EXPECT_EQ(box->m_Box.objOkBtn->transform.localPosition.x, c.okX) << kind;
        EXPECT_EQ(box->m_Box.labelOkBtnText->text(), c.ok) << kind;
        if (c.cancel) {
            EXPECT_EQ(box->m_Box.labelCancelBtnText->text(), c.cancel) << kind;
        }
        EXPECT_EQ(box->curType(), c.type);
        // The scene's input stays off through all the replacements and comes back with the final
        // OK, not between dialogs.
        EXPECT_FALSE(events->activeSelf());
    }
    box->OnClickOk();
    EXPECT_FALSE(box->IsActiveMsg());
    EXPECT_TRUE(events->activeSelf());
}

TEST_F(MsgBoxTest, YesNoAnswersOnceAfterTheLayerHasClosed) {
    Answers a;
    bool closedWhenAnswered = false;
    box->Admin_DialogYesNo("Sure?", [&](bool yes) {
        // Noted inside the callback, because afterwards the layer would be closed in either order.
        a.got.push_back(yes);
        closedWhenAnswered = !box->IsActiveMsg();
    });
    box->OnClickOk();
    box->OnClickOk(); // nothing is showing any more
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_TRUE(closedWhenAnswered);

    box->Admin_DialogYesNo("Sure?", a.Callback());
    box->OnClickCancel();
    EXPECT_EQ(a.got, (std::vector<bool>{true, false}));

    // A dialog shown from an answer keeps its own callback.
    Answers next;
    // This needs the layer to let go of the first callback before running it. Clearing it
    // afterwards would wipe the one that the answer has just installed, and the second OK would
    // answer nobody.
    box->Admin_DialogOk("First", [&](bool) { box->Admin_DialogOk("Second", next.Callback()); });
    box->OnClickOk();
    EXPECT_EQ(MsgText(), "Second");
    box->OnClickOk();
    EXPECT_EQ(next.got, std::vector<bool>{true});
}

TEST_F(MsgBoxTest, AReplacedDialogsCallbackIsNeverRunByALaterDialog) {
    testing_support::LogCapture log;
    Answers first, second;
    box->Admin_DialogYesNo("One", first.Callback());
    box->Admin_DialogYesNo("Two", second.Callback());
    // The warning marks a dialog replaced while its callback was still unanswered.
    EXPECT_EQ(log.Count(MsgBox::kOverwriteWarning), 1);
    EXPECT_EQ(first.got, std::vector<bool>{false}); // answered as it was replaced
    EXPECT_EQ(MsgText(), "Two");
    box->OnClickOk();
    EXPECT_EQ(first.got, std::vector<bool>{false});
    EXPECT_EQ(second.got, std::vector<bool>{true});

    // An OK dialog replaced by one with no callback: dropped, uncalled, and not run by the next OK.
    Answers ok;
    // OK dialogs differ from yes/no ones here: a replaced question is answered false, but there is
    // no such answer for a note, so its callback is let go.
    box->Admin_DialogOk("Note", ok.Callback());
    box->Admin_DialogOk("Other", nullptr);
    EXPECT_EQ(log.Count(MsgBox::kOverwriteWarning), 2);
    box->OnClickOk();
    EXPECT_TRUE(ok.got.empty());

    // Replaced by a status bar, then an MB_OK dialog: its OK does not reach the yes/no callback.
    Answers yesNo;
    box->Admin_DialogYesNo("Again?", yesNo.Callback());
    box->ShowStatusBar("Busy", 3);
    EXPECT_EQ(yesNo.got, std::vector<bool>{false});
    box->ShowMsgBox("Plain", MsgType::MB_OK);
    box->OnClickOk();
    EXPECT_EQ(yesNo.got, std::vector<bool>{false});

    // An MB_EXIT dialog's OK calls nothing.
    Answers exitAnswer;
    box->Admin_DialogOk("Before exit", exitAnswer.Callback());
    box->ShowMsgBox("Exit now", MsgType::MB_EXIT);
    box->OnClickOk();
    EXPECT_TRUE(exitAnswer.got.empty());
    EXPECT_FALSE(box->IsActiveMsg());

    // Closed by code, a yes/no dialog answers false.
    Answers hidden;
    box->Admin_DialogYesNo("Hidden?", hidden.Callback());
    // Hiding counts as a refusal, so code waiting for a yes or no is not left without an answer.
    box->HideMsg();
    EXPECT_EQ(hidden.got, std::vector<bool>{false});

    // A replaced dialog whose answer fails does not stop the new one.
    box->Admin_DialogYesNo("Throws", [](bool) { throw std::runtime_error("gone"); });
    // The old answer throws during this call. The exception is caught and logged, so it does not
    // reach the caller that merely wanted a new dialog.
    box->Admin_DialogOk("Still shown", nullptr);
    EXPECT_EQ(MsgText(), "Still shown");
    EXPECT_TRUE(log.Contains("### MsgBox: the answer of a replaced dialog failed : gone"));
}

TEST_F(MsgBoxTest, TheStatusBarClosesTheLayerAfterItsTime) {
    box->Admin_DialogOk("Under the bar", nullptr);
    box->ShowStatusBar("Limit 100", 3);
    EXPECT_TRUE(Tab(MsgBox::TAB_BAR));
    EXPECT_FALSE(Tab(MsgBox::TAB_BOX));
    EXPECT_EQ(box->m_Bar.labelText->text(), "Limit 100");
    glm::vec2 printed = box->m_Bar.labelText->printedSize();
    // The background follows the printed text, rounded down, plus a fixed margin: a text 200.7
    // wide gets a background of 200 + 24 = 224.
    EXPECT_EQ(box->m_Bar.sprTextBg->width, std::floor(printed.x) + 24);
    EXPECT_EQ(box->m_Bar.sprTextBg->height, std::floor(printed.y) + 12);
    // 2.9 and then 0.2 seconds put the checks on both sides of the 3 second limit.
    tw.RunFor(2.9);
    EXPECT_TRUE(box->IsActiveMsg());
    tw.RunFor(0.2);
    EXPECT_FALSE(box->IsActiveMsg());

    // This variant takes no time and sets no limit: a minute later the bar is still up.
    box->ShowStatusBarContinue(eString::TRY_FAIL);
    EXPECT_EQ(box->m_Bar.labelText->text(), "The request failed.\nPlease try again.");
    tw.RunFor(60);
    EXPECT_TRUE(box->IsActiveMsg());
}

TEST_F(MsgBoxTest, TheWaitCoverTimesOutAndARequestReArmsIt) {
    // No text and an empty text are different: without one the label is hidden, while an empty
    // string below still shows it.
    box->Waiting();
    EXPECT_TRUE(box->IS_WAIT_SERVER());
    EXPECT_FALSE(box->m_Waiting.labelText->gameObject().activeSelf());
    // The two checks, at 5.9 and 6.1 seconds, place the time-out at about 6 seconds.
    tw.RunFor(5.9);
    EXPECT_TRUE(Tab(MsgBox::TAB_WAITING));
    tw.RunFor(0.2);
    EXPECT_FALSE(box->IsActiveMsg());
    EXPECT_FALSE(box->IS_WAIT_SERVER());

    box->Waiting(std::string());
    EXPECT_TRUE(box->m_Waiting.labelText->gameObject().activeSelf());
    tw.RunFor(5);
    // The new request restarts the count. The check after 5.9 more seconds is 10.9 after the first
    // request, when the first time-out would long have closed the cover.
    box->Waiting(std::string("Connecting"));
    EXPECT_EQ(box->m_Waiting.labelText->text(), "Connecting");
    tw.RunFor(5.9);
    EXPECT_TRUE(box->IsActiveMsg());
    tw.RunFor(0.2);
    EXPECT_FALSE(box->IsActiveMsg());

    // A dialog that replaced the cover is not closed by the cover's time-out.
    box->Waiting();
    // One second here and six after the dialog make 7, past the cover's limit. The old timer must
    // not close what now shows.
    tw.RunFor(1);
    box->Admin_DialogOk("Answer came", nullptr);
    EXPECT_FALSE(box->IS_WAIT_SERVER());
    tw.RunFor(6);
    EXPECT_TRUE(Tab(MsgBox::TAB_BOX));
}

TEST_F(MsgBoxTest, TheInputDialogAnswersTheTypedTextOrNothing) {
    std::vector<std::string> got;
    auto keep = [&](const std::string& s) { got.push_back(s); };
    box->DialogInput("Password?", true, keep);
    EXPECT_TRUE(Tab(MsgBox::TAB_INPUT));
    EXPECT_EQ(box->m_Input.labelMsgText->text(), "Password?");
    engine::ui::InputField* field = box->m_Input.inputStr.Get();
    EXPECT_EQ(field->inputType, engine::ui::InputType::Password);
    EXPECT_TRUE(field->isSelected());
    // The text goes to the selected field and arrives with the next frame, which is why the dialog
    // has to select its field when it opens.
    engine::ui::UISystem::Of(tw.world).InjectText("s3cret");
    tw.Frames(1);
    EXPECT_EQ(field->value(), "s3cret");
    // Masking affects the label alone: the value, and so the answer, keeps the real text.
    EXPECT_EQ(field->label->text(), "******");
    box->OnClickOk_Input();
    EXPECT_FALSE(box->IsActiveMsg());

    box->DialogInput("Name?", false, keep);
    // The field is reused between dialogs. Without clearing it, the password typed before would
    // appear here in plain letters.
    EXPECT_EQ(field->value(), "");
    EXPECT_EQ(field->inputType, engine::ui::InputType::Standard);
    engine::ui::UISystem::Of(tw.world).InjectText("kim");
    tw.Frames(1);
    // Cancel discards what was typed: the answer is "" and not "kim". A caller cannot tell a
    // cancelled dialog from an OK on an empty field.
    box->OnClickCancel_Input();

    // Replaced before it was answered, it answers "" too.
    box->DialogInput("Again?", false, keep);
    box->ShowStatusBar("Elsewhere", 3);
    EXPECT_EQ(got, (std::vector<std::string>{"s3cret", "", ""}));
}

TEST_F(MsgBoxTest, AFatalDialogIsReplacedByNothing) {
    testing_support::LogCapture log;
    Answers fatal, later;
    box->Admin_DialogFatal("Please reconnect", fatal.Callback());
    EXPECT_TRUE(box->IS_FATAL());
    box->ShowStatusBar("Limit 10", 3);
    box->Admin_DialogYesNo("Mentor?", later.Callback());
    box->ShowMsgBox("Plain", MsgType::MB_OK);
    box->Waiting(std::string("Wait"));
    box->DialogInput("Code?", false, [](const std::string&) {});
    // The sixth refused call. Code cannot hide a fatal dialog either, and each refusal logs one
    // line, which makes the count of 6 below.
    box->HideMsg();
    // Longer than the bar's 3 and the cover's 6 seconds, so a timer started by a refused call
    // would show itself by closing the dialog.
    tw.RunFor(7);
    EXPECT_TRUE(Tab(MsgBox::TAB_BOX));
    EXPECT_EQ(MsgText(), "Please reconnect");
    EXPECT_FALSE(box->IS_WAIT_SERVER());
    EXPECT_EQ(log.Count("# MsgBox: a fatal dialog stays up"), 6);
    EXPECT_EQ(log.Count(MsgBox::kOverwriteWarning), 0);
    // A refused question is not answered at all, unlike a replaced one, which gets false.
    EXPECT_TRUE(later.got.empty());

    // Answering releases the layer, and from then on it can be replaced as usual.
    box->OnClickOk();
    EXPECT_EQ(fatal.got, std::vector<bool>{true});
    EXPECT_FALSE(box->IS_FATAL());
    box->ShowStatusBar("Back to normal", 3);
    EXPECT_TRUE(Tab(MsgBox::TAB_BAR));
}

TEST_F(MsgBoxTest, ButtonsAnswerThroughThePointerWhileTheSceneInputIsOff) {
    Answers a;
    box->Admin_DialogYesNo("Tap", a.Callback());
    engine::ui::UISystem& ui = engine::ui::UISystem::Of(tw.world);
    // The click is in UI units around the centre and is handled in the next frame. It reaches the
    // button although the scene's EventSystem object is off, because the injection goes to the
    // UISystem itself.
    ui.InjectClick({190, -180}); // Cancel
    tw.Frames(1);
    ASSERT_EQ(a.got, std::vector<bool>{false});
    box->Admin_DialogYesNo("Tap", a.Callback());
    ui.InjectClick({-190, -180}); // OK, mirrored to the left
    tw.Frames(1);
    EXPECT_EQ(a.got, (std::vector<bool>{false, true}));
}

TEST_F(MsgBoxTest, TheLoadingCoverFadesInAboutAThirdOfASecond) {
    box->StartLoading("Loading");
    EXPECT_TRUE(box->IsFadeOutStarted());
    // An empty text ends the loading state, and any other text starts it again even without a new
    // StartLoading.
    box->UpdateLoading("");
    EXPECT_FALSE(box->IsFadeOutStarted());
    box->UpdateLoading("Step 2");
    EXPECT_TRUE(box->IsFadeOutStarted());
    box->FinishLoading();
    EXPECT_FALSE(box->IsFadeOutStarted());

    auto* panel = box->m_Loading.objRoot->GetComponent<engine::ui::Panel>();
    // The names describe the scene, not the cover: fading out raises the cover's alpha to 1, and
    // fading in takes it away. The flag is set at once, before a frame has passed.
    box->StartCoroutine(box->coFadeOut("Tables"));
    EXPECT_TRUE(box->IsFadeOutStarted());
    // The fade takes about 20 frames, so 10 bring the alpha near 0.5. The 11 that follow go one
    // past the end, where it must be exactly 1.
    tw.Frames(10);
    EXPECT_GT(panel->alpha, 0.4f);
    EXPECT_LT(panel->alpha, 0.6f);
    tw.Frames(11);
    EXPECT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(box->m_Loading.labelText->text(), "Tables");
    EXPECT_TRUE(box->m_Loading.labelText->gameObject().activeSelf());

    box->StartCoroutine(box->coFadeIn());
    // The text goes away as soon as the clearing starts, without waiting for the cover.
    EXPECT_FALSE(box->m_Loading.labelText->gameObject().activeSelf());
    tw.Frames(21);
    EXPECT_FALSE(box->IsFadeOutStarted());
}

TEST_F(MsgBoxTest, ADialogIsDrawnOverADimmedScreen) {
    testing_support::OffscreenRenderer off(270, 480);
    engine::ui::UISystem& ui = engine::ui::UISystem::Of(tw.world);
    ui.SetRenderer(&off.renderer());
    ui.clearColor = engine::Color::White();
    box->Admin_DialogYesNo("Leave the table?", nullptr);
    tw.Frames(1);
    // Outside the box: white under a 60 % black sheet.
    engine::Color dim = off.Sample(0, 700);
    // White keeps 1 - 0.6 = 0.4 of its brightness under the sheet. The tolerance leaves room for
    // rounding to 8-bit colours.
    EXPECT_NEAR(dim.r, 0.4f, 0.03f);
    EXPECT_NEAR(dim.b, 0.4f, 0.03f);
    // The box itself, between the text and the buttons.
    engine::Color panel = off.Sample(-380, -60);
    EXPECT_NEAR(panel.r, 34 / 255.0f, 0.03f);
    EXPECT_NEAR(panel.b, 58 / 255.0f, 0.03f);
    // The OK button on the left is blue; the Cancel button on the right grey.
    EXPECT_GT(off.Sample(-300, -180).b, 0.7f);
    engine::Color cancel = off.Sample(300, -180);
    // Grey means equal red and blue, so the test compares the two channels instead of fixing a
    // shade.
    EXPECT_NEAR(cancel.r, cancel.b, 0.1f);
    EXPECT_GT(off.CountPixelsNot(dim), 1000);
}
