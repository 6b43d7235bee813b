/*
 * Turns the table's requests into animator parameters, body turns and look-at targets, while
 * events in the clips call back to show or hide the props at the right moment. Init resolves the
 * parts once, and later methods skip whatever handle is empty. PlayAni draws a gesture from the
 * control's trigger table; the shout, the emotions and the shift change set their parameters
 * directly. Each frame Update counts down a held glance and weights the eye layers, and LateUpdate
 * then lays the turn and the walk over the body. Delayed callbacks hold a handle to the dealer and
 * check it again when they run.
 */
#include "table/Dealer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "foundation/CoroutineUtils.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LookAt.h"
#include "platform/anim/SpriteClipPlayer.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Widget.h"
#include "table/DealerControl.h"
#include "table/GunEffectTracker.h"
#include "table/LobbyManager.h"
#include "table/LottoBall.h"

namespace {

constexpr const char* kSkinPrefix = "Skin_";
// A shout longer than this is cut (in characters of its text, before markup escaping).
constexpr std::size_t kShoutMaxChars = 40;
// How far the change walks carry the body (canvas units), and their clips.
constexpr float kWalkDistance = 720;
// These must match the base layer's state names in DealerAnimator, since LateUpdate compares the
// current state with them.
constexpr const char* kWalkIn = "In";
constexpr const char* kWalkOut = "Out";

void Show(const Dealer::GameObjectRef& ref, bool on) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(on);
}

// An empty reference counts as not shown.
bool Shown(const Dealer::GameObjectRef& ref) {
    engine::GameObject* o = ref.Get();
    return o && o->activeSelf();
}

// Only a prefix at the very start counts, so a name already turned into "Dealer0_Head" comes back
// unchanged.
std::string Reskin(const std::string& name, const std::string& skin) {
    if (name.rfind(kSkinPrefix, 0) != 0) return name;
    return skin + "_" + name.substr(std::char_traits<char>::length(kSkinPrefix));
}

// The first `max` characters of UTF-8 text, never splitting one.
std::string CutUtf8(const std::string& text, std::size_t max) {
    std::size_t chars = 0, i = 0;
    while (i < text.size() && chars < max) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the whole character: 0x41 is one byte, 0xC3 starts
        // two, 0xE2 three and 0xF0 four.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    // A sequence broken off at the end of the text can push i past the size, hence the limit.
    return text.substr(0, std::min(i, text.size()));
}

// The angle about y, in degrees 0..360, of a rotation that is one about y.
float YawOf(const glm::quat& q) {
    // For a turn about y, q.y is the sine and q.w the cosine of half the angle. Doubling the
    // arctangent can give -360 to 360, which the next lines bring into range: y = -0.707 and w =
    // 0.707 give -90, returned as 270.
    float deg = glm::degrees(2.0f * std::atan2(q.y, q.w));
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
}

} // namespace

void Dealer::Awake() {
    Init();
}

void Dealer::Init() {
    if (m_bInit) return;
    // Set for good at the first call, so a part that is absent now is not looked for again.
    m_bInit = true;
    engine::GameObject& me = gameObject();
    auto find = [&](const char* path) { return GameObjectRef(me.Find(path)); };
    m_objBody = find("Body");
    m_objTurn = find("Turn");
    // Taken before any walk moves the body; Show returns to this place and LateUpdate measures its
    // offsets from it.
    if (engine::GameObject* body = m_objBody.Get()) m_vBodyHome = body->transform.localPosition;
    transLookDefault = find("Body/LookDefault");
    transEyeL = find("Body/Head/EyeL");
    m_Main.objDoubleChance = find("Body/Sign");
    m_Main.objBell = find("Body/BellArm/Bell");
    m_Main.objBellStick = find("Body/BellStick");
    if (engine::GameObject* hairs = me.Find("Body/Head/Hairs"))
        for (engine::GameObject* hair : hairs->children())
            objHairs.emplace_back(hair);
    if (engine::GameObject* emotions = me.Find("Emotions"))
        for (engine::GameObject* e : emotions->children())
            m_Main.objEmotions.emplace_back(e);
    if (engine::GameObject* ball = me.Find("Body/Ball")) {
        // A ball that already carries the component keeps its own wiring; the parts are looked up
        // only for one added here.
        LottoBall* inHand = ball->GetComponent<LottoBall>();
        if (!inHand) {
            // The ball in the hand is the show's ball drawn small; it takes its parts by name.
            inHand = ball->AddComponent<LottoBall>();
            auto part = [ball](const char* name) { return ball->Find(name); };
            if (auto* o = part("Bg")) inHand->sprBg = o->GetComponent<engine::ui::Sprite>();
            if (auto* o = part("Strips")) inHand->sprStrips = o->GetComponent<engine::ui::Sprite>();
            if (auto* o = part("Number")) inHand->labelNumber = o->GetComponent<engine::ui::Label>();
        }
        m_LottoBall = inHand;
    }
    if (engine::GameObject* text = me.Find("Body/Sign/Text"))
        m_tmpShout = text->GetComponent<engine::ui::Label>();
    m_aniDealer = GetComponent<engine::anim::Animator>();
    m_LookAt = GetComponent<engine::anim::LookAt>();
    if (engine::GameObject* turn = m_objTurn.Get()) {
        m_twBody = turn->GetComponent<engine::ui::TweenRotation>();
        // Agrees with the initial m_fBodyTo, so the first turn starts from the angle the body
        // really has and LateUpdate draws no rotation until then.
        turn->transform.localRotation = glm::angleAxis(glm::radians(kBodyRest), glm::vec3(0, 1, 0));
    }
    // LookAtOnLocal overwrites the blend speed with each glance, so the starting value is kept for
    // LookByUser and LookNormal.
    if (auto* look = m_LookAt.Get()) m_fBlendSpeedOrigin = look->blendSpeed;

    for (auto* sprite : me.GetComponentsInChildren<engine::ui::Sprite>(true))
        if (sprite->spriteName().rfind(kSkinPrefix, 0) == 0)
            sprite->SetSpriteName(Reskin(sprite->spriteName(), szSkin));
    for (auto* player : me.GetComponentsInChildren<engine::anim::SpriteClipPlayer>(true))
        player->spritePrefix = Reskin(player->spritePrefix, szSkin);
    BindEvents();
}

// The names must match the event strings in DealerAnimator's clips. Each handler passes on just
// the parameter its clips fill in: the int for switches and steps, the float for values.
void Dealer::BindEvents() {
    auto* animator = m_aniDealer.Get();
    if (!animator) return;
    animator->SetEventHandler("OnEventBell", [this](const auto& e) { OnEventBell(e.intParameter); });
    animator->SetEventHandler("OnEventHand", [this](const auto& e) { OnEventHand(e.floatParameter); });
    animator->SetEventHandler("OnEventDouble", [this](const auto& e) { OnEventDouble(e.intParameter); });
    animator->SetEventHandler("OnEventFacial", [this](const auto& e) { OnEventFacial(e.floatParameter); });
    animator->SetEventHandler("OnEventBall", [this](const auto& e) { OnEventBall(e.intParameter); });
    animator->SetEventHandler("OnEventChange", [this](const auto& e) { OnEventChange(e.intParameter); });
    if (auto* tracker = gameObject().GetComponentInChildren<GunEffectTracker>(true)) {
        // Held by handle and checked at each event, so the handlers do not depend on the tracker
        // living as long as the animator.
        engine::Handle<GunEffectTracker> h(tracker);
        animator->SetEventHandler("PlayMuzzleFlash", [h](const auto&) {
            if (auto* t = h.Get()) t->PlayMuzzleFlash();
        });
        animator->SetEventHandler("SetEffectActive", [h](const auto& e) {
            if (auto* t = h.Get()) t->SetEffectActive(e.intParameter != 0);
        });
    }
}

// The hair is chosen anew whenever the character is enabled, not as the hour turns while it is
// showing.
void Dealer::OnEnable() {
    ChangeHair();
}

void Dealer::OnDisable() {
    // The animator goes back to rest with the character; so do the objects its clips show.
    ::Show(m_Main.objDoubleChance, false);
    ::Show(m_Main.objBell, false);
    if (m_LottoBall) m_LottoBall->gameObject().SetActive(false);
    // Ending it here also switches off the lobby effect of emotion 2, and the timer still pending
    // then finds no emotion to end.
    if (m_nEmotion) EndEmotion();
}

// Calls Init itself because it may run before Awake. A null control drops the link but leaves the
// look-at's target as it was.
void Dealer::SetParent(DealerControl* control) {
    Init();
    m_Control = control;
    if (auto* look = m_LookAt.Get()) {
        if (control) look->target = control->transLookTarget;
        look->SetLookAt(true, 0);
    }
}

void Dealer::Show() {
    Init();
    // A walk out leaves the body 720 units to the left, so it is put back before the character
    // appears.
    if (engine::GameObject* body = m_objBody.Get()) body->transform.localPosition = m_vBodyHome;
    gameObject().SetActive(true);
    CoroutineUtils::OnNextFrameRoutine([self = engine::Handle<Dealer>(this)] {
        Dealer* me = self.Get();
        if (!me || !me->m_Control) return;
        // LookNormal passes no hold time and so would leave an old countdown running; it has to be
        // cleared separately.
        me->m_fLookAt = 0;
        me->LookNormal(me->m_Control->m_vLookOrigin);
        me->ResetRotateBody();
        ::Show(me->m_Main.objBell, false);
    });
}

void Dealer::Hide() {
    // The empty shout clears the kept text and asks the arm to go down, so no old message waits
    // for the next appearance.
    DoubleChance("");
    gameObject().SetActive(false);
}

// Picks one hair by the hour of the UTC day and hides the others. With 5 hairs at 14:00, 14 * 3 =
// 42 and 42 % 5 = 2, so the third is shown. The choice depends on nothing but the clock, so it is
// the same however often it is asked for within the hour.
void Dealer::ChangeHair() {
    if (objHairs.empty()) return;
    const auto utc = world().clock().UtcNow();
    const auto day = std::chrono::floor<std::chrono::days>(utc);
    const auto hour = static_cast<std::size_t>(std::chrono::floor<std::chrono::hours>(utc - day).count());
    const std::size_t shown = (hour * 3) % objHairs.size();
    for (std::size_t i = 0; i < objHairs.size(); ++i)
        ::Show(objHairs[i], i == shown);
}

// Draws one element of the named trigger and plays it, with an optional sub-animation that starts
// later. Does nothing without a control, an animator or a trigger of that name.
void Dealer::PlayAni(const std::string& szTrigger) {
    DealerControl* control = m_Control.Get();
    engine::anim::Animator* animator = m_aniDealer.Get();
    if (!control || !animator) return;
    const DealerTrigger* trigger = control->FindTrigger(szTrigger);
    if (!trigger) return;
    const int index = trigger->Pick(control->RandomInt(0, 100));
    // A negative index means that no gesture was drawn; the running sub-animation is still stopped
    // and forgotten.
    if (index < 0) {
        if (!m_szPlaySubAniName.empty()) animator->SetInteger(m_szPlaySubAniName, 0);
        m_szPlaySubAniName.clear();
        return;
    }
    const DealerTrigger::Element& e = trigger->pElements[static_cast<std::size_t>(index)];
    // Betting gestures are dropped during a shift change, before any parameter is touched, so they
    // cannot break into a walk.
    if (e.m_szTriggerName == "Bet" && control->m_bChangeDealing) return;
    if (!e.m_szTriggerName.empty()) {
        // The variant's number goes in before the trigger, so it is already in place when the
        // transition is taken.
        if (!e.m_szAniName.empty()) animator->SetFloat(e.m_szAniName, e.m_fAniNum);
        animator->SetTrigger(e.m_szTriggerName);
    }
    // A sub-animation that differs from the new one is set to 0 first, so that two do not stay on
    // together.
    if (!m_szPlaySubAniName.empty() && m_szPlaySubAniName != e.m_szAniNameSub)
        animator->SetInteger(m_szPlaySubAniName, 0);
    if (e.m_bExistSub && !control->m_bDoubleChance) {
        // A draw below the rate gives the element's number and any other gives 0: with a rate of
        // 30, a draw of 12 plays it and 30 does not.
        const int value = control->RandomInt(0, 100) < e.m_nRateSub ? e.m_nAniNumSub : 0;
        // If the same sub-animation is already current it runs on, and the value just drawn is not
        // used. The callback copies the name, so it does not rely on the trigger table half a
        // second later.
        if (e.m_szAniNameSub != m_szPlaySubAniName)
            CoroutineUtils::DelaySecondsRoutine(
                [self = engine::Handle<Dealer>(this), name = e.m_szAniNameSub, value] {
                    if (Dealer* me = self.Get())
                        if (auto* a = me->m_aniDealer.Get()) a->SetInteger(name, value);
                },
                0.5);
    }
    if (e.m_szAniName == "Bell(N)") {
        // Odd elements mirror the bell's parent vertically and even ones restore it: index 3 gives
        // -1, index 2 gives 1.
        if (engine::GameObject* bell = m_Main.objBell.Get())
            if (engine::GameObject* parent = bell->parent())
                parent->transform.localScale.y = index % 2 == 1 ? -1.0f : 1.0f;
        animator->SetLayerWeight(kBellLayer, control->RandomFloat(0.5f, 1.0f));
    }
    // Stored last because the checks above need the name left by the previous gesture.
    m_szPlaySubAniName = e.m_szAniNameSub;
}

// The glance comes up to 4 seconds after the gesture, at a random point around the default one,
// and is held for 1.5 seconds before Update sends the gaze back.
void Dealer::Play_Bet(bool bLookAround) {
    PlayAni("Bet");
    if (!bLookAround || !m_Control) return;
    const float delay = m_Control->RandomFloat(0, 4);
    CoroutineUtils::DelaySecondsRoutine(
        [self = engine::Handle<Dealer>(this)] {
            Dealer* me = self.Get();
            // The control is fetched again because it may have changed during the delay. A shift
            // change begun meanwhile makes LookAtOnLocal ignore the glance.
            DealerControl* control = me ? me->m_Control.Get() : nullptr;
            engine::GameObject* look = me ? me->transLookDefault.Get() : nullptr;
            if (!control || !look) return;
            const glm::vec3 offset(static_cast<float>(control->RandomInt(-500, 500)),
                                   static_cast<float>(control->RandomInt(-300, 300)),
                                   static_cast<float>(control->RandomInt(-300, 300)));
            const float speed = control->RandomFloat(2.0f, 4.5f);
            me->LookAtOnLocal(look->WorldPosition() - offset, speed, 1.5f);
        },
        delay);
}

void Dealer::Play_Change(bool bChangeIn) {
    // Remembered for OnEventChange, which clears the same bool early in the walk. If it stayed
    // true, the walk would start again after its end.
    m_bChangeIn = bChangeIn;
    // The look-at is switched off for both walks; the incoming dealer alone gets it back below.
    if (auto* look = m_LookAt.Get()) look->SetLookAt(false, 1);
    ResetRotateBody();
    if (auto* animator = m_aniDealer.Get()) animator->SetBool(bChangeIn ? "In_Start" : "Out_Start", true);
    if (bChangeIn) {
        ChangeHair();
        if (auto* look = m_LookAt.Get()) look->SetLookAt(true, 1);
    }
}

// Sets only the text and the arm's number. The label and the sign change when the arm's clips fire
// OnEventDouble, so the text must be stored before the arm moves.
void Dealer::DoubleChance(const std::string& szMsg) {
    engine::anim::Animator* animator = m_aniDealer.Get();
    if (!animator) return;
    // Another player's text: shown as typed, never read as colour markup, and kept short.
    m_szTempShoutMsg = engine::ui::EscapeMarkup(CutUtf8(szMsg, kShoutMaxChars));
    // Handled before the shift change check, so the sign can be lowered even during a change.
    if (szMsg.empty()) {
        animator->SetInteger("L_Arm(L)", 3);
        return;
    }
    // The text stays stored but the arm is not raised.
    if (m_Control && m_Control->m_bChangeDealing) return;
    animator->SetInteger("L_Arm(L)", 2);
}

void Dealer::OnEventDouble(int n) {
    ::Show(m_Main.objDoubleChance, n > 0);
    // Written on hiding too, so after an empty shout the label is left blank.
    if (auto* label = m_tmpShout.Get()) label->SetText(m_szTempShoutMsg);
}

void Dealer::Emotion(const std::string& szMsg) {
    int n = 0;
    const char* end = szMsg.data() + szMsg.size();
    const auto [ptr, ec] = std::from_chars(szMsg.data(), end, n);
    // The whole text must be a number from 1 to the count of emotions: "3" passes, while "", "3x",
    // "+3" and "0" are ignored.
    if (ec != std::errc() || ptr != end || n < 1 || n > static_cast<int>(m_Main.objEmotions.size())) return;
    engine::GameObject* object = m_Main.objEmotions[static_cast<std::size_t>(n - 1)].Get();
    if (!object) return;
    // A later emotion takes the place of an earlier one still showing.
    if (m_nEmotion && m_nEmotion != n) EndEmotion();
    object->SetActive(true);
    m_nEmotion = n;
    // Tells the timers apart. If emotion 3 is asked for at 0 s and again at 2 s, the first timer
    // finds a newer token at 5 s and leaves it; the second ends it at 7 s.
    const unsigned token = ++m_nEmotionToken;
    if (auto* animator = m_aniDealer.Get()) {
        // The layer's weight is 0 at rest, so the emotion's picture would not be seen without
        // this.
        animator->SetLayerWeight(kEmotionLayer, 1);
        animator->SetTrigger("Emotion_" + std::to_string(n));
    }
    if (n == 2)
        if (LobbyManager* lobby = LobbyManager::Find()) lobby->Emotion2Effect(true);
    CoroutineUtils::DelaySecondsRoutine(
        [self = engine::Handle<Dealer>(this), token] {
            Dealer* me = self.Get();
            if (me && me->m_nEmotionToken == token && me->m_nEmotion) me->EndEmotion();
        },
        kEmotionSeconds);
}

void Dealer::EndEmotion() {
    const int n = m_nEmotion;
    // Cleared at once, so a later timer or OnDisable sees that nothing is showing and does not end
    // it twice.
    m_nEmotion = 0;
    if (n >= 1 && n <= static_cast<int>(m_Main.objEmotions.size()))
        ::Show(m_Main.objEmotions[static_cast<std::size_t>(n - 1)], false);
    // The layer has no transition back to its rest state; dropping the weight is what hides the
    // last emotion.
    if (auto* animator = m_aniDealer.Get()) animator->SetLayerWeight(kEmotionLayer, 0);
    if (n == 2)
        if (LobbyManager* lobby = LobbyManager::Find()) lobby->Emotion2Effect(false);
}

// Three degrees for each point, up to 10 points either way, so the target stays within 150 to 210.
// A balance of 4 gives 168, and 25 counts as 10 and gives 150.
void Dealer::SetRotateBody(int nBalance) {
    TurnBody(kBodyRest - 3.0f * static_cast<float>(std::clamp(nBalance, -10, 10)));
}

void Dealer::ResetRotateBody() {
    TurnBody(kBodyRest);
}

void Dealer::TurnBody(float fTo) {
    // The turn starts from the previous target, not from the angle reached so far.
    const float from = m_fBodyTo;
    m_fBodyTo = fTo;
    engine::ui::TweenRotation* tween = m_twBody.Get();
    // Without a tween the new angle is set in one step.
    if (!tween) {
        if (engine::GameObject* turn = m_objTurn.Get())
            turn->transform.localRotation = glm::angleAxis(glm::radians(fTo), glm::vec3(0, 1, 0));
        return;
    }
    tween->from = {0, from, 0};
    tween->to = {0, fTo, 0};
    // The tween is rewound after its ends are set, so a finished one runs again from the new
    // start.
    tween->ResetToBeginning();
    tween->PlayForward();
}

float Dealer::BodyAngle() const {
    engine::GameObject* turn = m_objTurn.Get();
    // Without a turn object the rest angle is returned, which LateUpdate draws as no turn.
    return turn ? YawOf(turn->transform.localRotation) : kBodyRest;
}

// Moves the shared look target, and does nothing during a shift change. A positive time starts a
// hold that Update counts down; zero leaves a running hold alone.
void Dealer::LookAtOnLocal(glm::vec3 pos, float fSpeed, float fSeconds) {
    DealerControl* control = m_Control.Get();
    if (!control || control->m_bChangeDealing) return;
    if (fSeconds > 0) m_fLookAt = fSeconds;
    if (auto* look = m_LookAt.Get()) look->blendSpeed = fSpeed;
    if (engine::GameObject* target = control->transLookTarget.Get()) target->transform.localPosition = pos;
}

void Dealer::LookByUser(glm::vec3 pos) {
    LookAtOnLocal(pos, m_fBlendSpeedOrigin, 3);
}

void Dealer::LookNormal(glm::vec3 pos) {
    LookAtOnLocal(pos, m_fBlendSpeedOrigin, 0);
}

void Dealer::LookAtOff() {
    if (auto* look = m_LookAt.Get()) look->SetLookAt(false, 1);
}

void Dealer::Update_Eye() {
    engine::anim::Animator* animator = m_aniDealer.Get();
    engine::GameObject* eye = transEyeL.Get();
    if (!animator || !eye) return;
    float x = glm::degrees(glm::eulerAngles(eye->transform.localRotation).x);
    if (x > 180) x -= 360;
    // The weight falls from 0.28 at a pitch of -15 degrees to 0 at about 5.7. At 0 degrees it is
    // 0.28 - 15 * 0.01352657, about 0.077, and the lid layer then gets about 0.723. The two
    // weights add up to 0.8 at any pitch.
    const float w = std::clamp(0.28f - (x + 15.0f) * 0.01352657f, 0.0f, 0.28f);
    animator->SetLayerWeight(1, w);
    animator->SetLayerWeight(2, 0.8f - w);
}

void Dealer::Update() {
    if (m_fLookAt > 0) {
        m_fLookAt -= static_cast<float>(world().clock().deltaTime());
        if (m_fLookAt < 0 && m_Control) {
            // Zero marks the hold as over, so the gaze is sent back once and not again on each
            // later frame.
            m_fLookAt = 0;
            LookNormal(m_Control->m_vLookOrigin);
        }
    }
    Update_Eye();
}

void Dealer::LateUpdate() {
    engine::GameObject* body = m_objBody.Get();
    if (!body) return;
    // The turn about the vertical axis, drawn flat: the body narrows as it turns from the front.
    body->transform.localRotation = glm::angleAxis(glm::radians(BodyAngle() - kBodyRest), glm::vec3(0, 1, 0));
    // The change walks carry the body in from the right and out to the left.
    if (auto* animator = m_aniDealer.Get()) {
        const std::string& state = animator->CurrentState();
        const auto* clip =
            animator->controller() ? animator->controller()->layers.at(0).State(state) : nullptr;
        // Outside the walks the position is left alone, so a show that moves the body is not
        // overruled.
        if (clip && (state == kWalkIn || state == kWalkOut)) {
            const float t =
                clip->length() > 0 ? std::min(animator->StateTime() / clip->length(), 1.0f) : 1.0f;
            const float eased = engine::ui::EvaluateCurve(engine::ui::TweenCurve::EaseInOut, t);
            // The way in runs from 720 to 0 and the way out from 0 to -720; when eased is 0.5 they
            // stand at 360 and -360.
            const float x = state == kWalkIn ? kWalkDistance * (1 - eased) : -kWalkDistance * eased;
            body->transform.localPosition = m_vBodyHome + glm::vec3(x, 0, 0);
        }
    }
}

void Dealer::OnEventBell(int n) {
    ::Show(m_Main.objBell, n > 0);
    // The stick is shown exactly when the bell is not, read back after the bell has been switched.
    if (m_Main.objBellStick) ::Show(m_Main.objBellStick, !Shown(m_Main.objBell));
}

void Dealer::OnEventHand(float f) {
    if (auto* animator = m_aniDealer.Get()) animator->SetFloat("Hand(N)", f);
}

void Dealer::OnEventFacial(float f) {
    engine::anim::Animator* animator = m_aniDealer.Get();
    if (!animator) return;
    // Values from 100 up ask for a random face: 103 draws RandomInt(0, 3). Exactly 100, or no
    // control to draw from, gives 0. Smaller values are used as they are.
    if (f >= 100) {
        const int range = static_cast<int>(f) % 100;
        f = range > 0 && m_Control ? static_cast<float>(m_Control->RandomInt(0, range)) : 0.0f;
    }
    animator->SetFloat("Facial(N)", f);
}

void Dealer::OnEventBall(int n) {
    // Here 0 shows the ball and any other value hides it, the reverse of the bell and sign events.
    if (LottoBall* ball = m_LottoBall.Get()) ball->gameObject().SetActive(n == 0);
}

void Dealer::OnEventChange(int n) {
    DealerControl* control = m_Control.Get();
    if (!control || !control->m_bChangeDealing) return;
    // For the incoming dealer the steps arrive as 2, 1, 3: the start bool is cleared early in the
    // walk, the greeting is played at its end, and the greeting's own event reports the change as
    // done. The outgoing walk sends only 2.
    switch (n) {
    case 1:
        PlayAni("Change");
        break;
    case 2:
        if (auto* animator = m_aniDealer.Get())
            animator->SetBool(m_bChangeIn ? "In_Start" : "Out_Start", false);
        break;
    case 3:
        control->OnDealerChanged();
        break;
    default:
        break;
    }
}
