/*
 * Turns the table's calls into animation triggers, gaze and scenery changes for the working one of
 * two Dealer characters, and swaps the two by the UTC clock. The calls are recorded by Keep and
 * then act on m_Dealer(), the entry of m_Dealers at m_nWorker; without such a character there is
 * nothing to play. Bet starts an animated change, which m_bChangeDealing and m_nChangeToken carry
 * across frames until OnDealerChanged ends it or SetWorkerNow cuts it short. Init has to fill the
 * lists before Start picks the worker, and the look target is aligned after the worker is known.
 */
#include "table/DealerControl.h"

#include <chrono>

#include "foundation/CoroutineUtils.h"
#include "foundation/Define.h"
#include "foundation/Global.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LookAt.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widget.h"
#include "table/Dealer.h"
#include "table/LobbyManager.h"
#include "table/LottoBall.h"

namespace {

constexpr double kRefreshDelay = 0.3;
constexpr double kWelcomeLookDelay = 3;
constexpr double kPickLookBackDelay = 1;

// Holds the control by handle instead of by pointer, so a callback that comes due after the
// control is gone does nothing.
template <class F> void Later(DealerControl* self, double seconds, F f) {
    CoroutineUtils::DelaySecondsRoutine(
        [h = engine::Handle<DealerControl>(self), f = std::move(f)] {
            if (DealerControl* me = h.Get()) f(*me);
        },
        seconds);
}

template <class F> void NextFrame(DealerControl* self, F f) {
    CoroutineUtils::OnNextFrameRoutine([h = engine::Handle<DealerControl>(self), f = std::move(f)] {
        if (DealerControl* me = h.Get()) f(*me);
    });
}

} // namespace

// --- the shift ---

int DealerControl::GetWorkingDealerIndex(int nHour, int nMinute, int nRoomId) {
    const int phase = nHour % 3;
    // The three-hour cycle splits into two 90-minute shifts: k is 2 from 1:15 to 2:44 and 1 from
    // 2:45 to 4:14. For table 0 that gives dealer 0, then dealer 1; an odd table index swaps them.
    // As 24 is a multiple of 3, the pattern runs on across midnight.
    const int k = (phase == 1 && nMinute >= 15) || (phase == 2 && nMinute <= 44) ? 2 : 1;
    // A negative table index still gives 0 or 1.
    return ((k + nRoomId) % 2 + 2) % 2;
}

int DealerControl::GetWorkingDealerIndex() const {
    const auto utc = world().clock().UtcNow();
    const auto day = std::chrono::floor<std::chrono::days>(utc);
    // Minutes since UTC midnight, split below into hour and minute: 605 becomes 10 and 5.
    const auto minutes = std::chrono::floor<std::chrono::minutes>(utc - day).count();
    return GetWorkingDealerIndex(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60),
                                 Global::instance()->ROOM_ID);
}

// --- creation ---

void DealerControl::Awake() {
    MonoSingleton<DealerControl>::Awake();
    Init();
}

void DealerControl::Init() {
    // A second run would append the same characters, scenery and triggers to the lists again.
    if (m_bInit) return;
    m_bInit = true;
    engine::GameObject& me = gameObject();
    // The order matters: a character's position in m_Dealers is the index that
    // GetWorkingDealerIndex chooses.
    for (const char* path : {"Stage/Dealer_0", "Stage/Dealer_1"})
        if (engine::GameObject* o = me.Find(path))
            if (Dealer* d = o->GetComponent<Dealer>()) m_Dealers.emplace_back(d);
    transLookTarget = GameObjectRef(me.Find("Stage/LookRoot/LookTarget"));
    camera3D = GameObjectRef(me.Find("Stage"));
    if (engine::GameObject* days = me.Find("DayTimes"))
        for (engine::GameObject* d : days->children())
            objDayTimes.emplace_back(d);
    if (engine::GameObject* triggers = me.Find("Triggers"))
        for (DealerTrigger* t : triggers->GetComponentsInChildren<DealerTrigger>(true)) {
            t->Awake(); // reads its elements, which may not have had their own creation step yet
            pTriggers.emplace_back(t);
        }

    for (auto& d : m_Dealers)
        if (Dealer* dealer = d.Get()) dealer->SetParent(this);
    if (engine::GameObject* target = transLookTarget.Get()) m_vLookOrigin = target->transform.localPosition;
    m_bChangeDealing = false;
    m_bDoubleChance = false;
    m_bWelcome = false;
    m_mapTrigger.clear();
    for (auto& t : pTriggers)
        if (DealerTrigger* trigger = t.Get()) {
            trigger->InitRates();
            m_mapTrigger[trigger->m_szName] = trigger; // a later one of the same name wins
        }
}

void DealerControl::Start() {
    // Refresh merely schedules its work. The two calls after it depend on their order, because
    // SetLootargetRoot reads the eye height of the worker that SetWorkerNow has just chosen.
    Refresh();
    SetWorkerNow();
    SetLootargetRoot();
}

// --- the record ---

void DealerControl::Keep(std::string szName, std::string szArg) {
    m_Last = {std::move(szName), std::move(szArg)};
    // A name seen for the first time gets a fresh entry whose count starts at 0, so the increment
    // makes it 1.
    auto& [count, last] = m_Calls[m_Last.szName];
    ++count;
    last = m_Last;
    m_History.push_back(m_Last);
    // The 33rd call drops the oldest entry. The counts in m_Calls go on rising, so they can exceed
    // what the history still holds.
    if (m_History.size() > kHistory) m_History.pop_front();
}

int DealerControl::Count(std::string_view szName) const {
    auto it = m_Calls.find(szName);
    return it == m_Calls.end() ? 0 : it->second.first;
}

DealerControl::Call DealerControl::Last(std::string_view szName) const {
    auto it = m_Calls.find(szName);
    return it == m_Calls.end() ? Call{} : it->second.second;
}

// --- lookups and draws ---

Dealer* DealerControl::DealerAt(int index) const {
    // The range is tested while the index is still signed; cast first, -1 would turn into a huge
    // position. Callers must expect null, both for a bad index and for a character that no longer
    // exists.
    if (index < 0 || index >= static_cast<int>(m_Dealers.size())) return nullptr;
    return m_Dealers[static_cast<std::size_t>(index)].Get();
}

Dealer* DealerControl::m_Dealer() const {
    return DealerAt(m_nWorker);
}

const DealerTrigger* DealerControl::FindTrigger(std::string_view szName) const {
    auto it = m_mapTrigger.find(szName);
    return it == m_mapTrigger.end() ? nullptr : it->second;
}

int DealerControl::RandomInt(int minInclusive, int maxExclusive) {
    if (fnRandomInt) return fnRandomInt(minInclusive, maxExclusive);
    return world().random().Range(minInclusive, maxExclusive);
}

float DealerControl::RandomFloat(float min, float max) {
    if (fnRandomFloat) return fnRandomFloat(min, max);
    return static_cast<float>(world().random().Range(static_cast<double>(min), static_cast<double>(max)));
}

// --- the table's calls ---

void DealerControl::Welcome() {
    Keep("Welcome");
    Play("WelCome");
    // Until this delay has passed, Update drops presses, so a touch cannot pull the gaze away
    // during the greeting.
    Later(this, kWelcomeLookDelay, [](DealerControl& me) { me.m_bWelcome = true; });
}

void DealerControl::Bell() {
    Keep("Bell");
    // The call is already recorded at this point, so Count and Last include a bell that the change
    // kept from playing.
    if (m_bChangeDealing) return;
    if (Dealer* d = m_Dealer()) d->PlayAni("Bell");
}

void DealerControl::Bet() {
    Keep("Bet");
    // The draw is 0 to 99, so with nLookAround at 30 the values 0 to 29 pass true, a 30 percent
    // chance.
    if (Dealer* d = m_Dealer()) d->Play_Bet(RandomInt(0, 100) < nLookAround);
    const int next = GetWorkingDealerIndex();
    // StartChange uses the incoming character without a null test, so DealerAt(next) has to be
    // checked here. If a change is still running, the shift is compared again at the next Bet.
    if (next != m_nWorker && !m_bChangeDealing && DealerAt(next)) StartChange(next);
}

void DealerControl::Dice(bool bDouble) {
    Keep("Dice", bDouble ? "true" : "false");
    m_bDoubleChance = bDouble;
    Play("Dice");
}

void DealerControl::PlayAni(const std::string& szTrigger) {
    Keep("PlayAni", szTrigger);
    Play(szTrigger);
}

void DealerControl::Play(const std::string& szTrigger) {
    if (Dealer* d = m_Dealer()) d->PlayAni(szTrigger);
}

void DealerControl::SetRotateBody(int nBalance) {
    Keep("SetRotateBody", std::to_string(nBalance));
    if (m_bChangeDealing) return;
    if (Dealer* d = m_Dealer()) d->SetRotateBody(nBalance);
}

void DealerControl::SetDayTime(int nIndex) {
    Keep("SetDayTime", std::to_string(nIndex));
    // An index that matches no entry, such as -1, switches off the whole scenery.
    for (std::size_t i = 0; i < objDayTimes.size(); ++i)
        if (engine::GameObject* o = objDayTimes[i].Get()) o->SetActive(static_cast<int>(i) == nIndex);
}

void DealerControl::SetSealer() {
    Keep("SetSealer");
    SetWorkerNow();
    SetLootargetRoot();
}

void DealerControl::Shout(const std::string& szMsg) {
    Keep("Shout", szMsg);
    if (Dealer* d = m_Dealer()) d->DoubleChance(szMsg);
}

void DealerControl::Emotion(const std::string& szMsg) {
    Keep("Emotion", szMsg);
    if (Dealer* d = m_Dealer()) d->Emotion(szMsg);
}

void DealerControl::Refresh() {
    Keep("Refresh");
    Later(this, kRefreshDelay, [](DealerControl& me) {
        engine::GameObject* view = me.camera3D.Get();
        if (!view) return;
        me.m_fFieldOfView = Define::IS_LONG_PORTRAIT() ? kFovLong : kFovNormal;
        // A narrower field of view shows the characters larger.
        const float zoom = kFovNormal / me.m_fFieldOfView;
        // Field 10 gives 11 / 10 = 1.1 and field 11 gives 1. The scale is assigned, not
        // multiplied, so repeated refreshes do not add up.
        view->transform.localScale = {zoom, zoom, 1};
    });
}

void DealerControl::ShowIntro(const std::string& szTrigger, engine::GameObject* place) {
    Keep("ShowIntro", szTrigger);
    // Ends a running change first, so that the intro is played by the character whose shift it is.
    SetWorkerNow();
    Dealer* d = m_Dealer();
    if (!d) return;
    // The character is fixed now, by handle, and its trigger follows a frame after SetWorkerNow
    // has shown it. If the place is null or gone by then, the body stays where it is and the
    // trigger still plays.
    NextFrame(
        this, [szTrigger, worker = engine::Handle<Dealer>(d), at = GameObjectRef(place)](DealerControl&) {
            Dealer* dealer = worker.Get();
            if (!dealer) return;
            if (engine::GameObject* body = dealer->Body(); body && at) {
                // The place may sit anywhere in the scene: the body goes to where it is seen.
                body->transform.localPosition = engine::ui::WorldToLocal(at->WorldPosition(), body->parent());
                body->transform.localRotation = at->transform.localRotation;
            }
            dealer->PlayAni(szTrigger);
        });
}

void DealerControl::LottoLookAt(engine::GameObject* target) {
    Keep("LottoLookAt", target ? target->name() : std::string());
    Dealer* d = m_Dealer();
    if (!d) return;
    if (auto* look = d->m_LookAt.Get()) {
        look->target = GameObjectRef(target);
        look->SetLookAt(true, 1);
    }
}

void DealerControl::LottoPick(const LottoBall& ball) {
    Keep("LottoPick", std::to_string(ball.BALL_NUMBER));
    Dealer* d = m_Dealer();
    if (!d) return;
    // The ball in the hand takes over the picked ball before the trigger starts the clip, so the
    // clip does not begin with the previous ball.
    if (LottoBall* inHand = d->m_LottoBall.Get()) inHand->CopyBall(ball);
    d->PlayAni("L_Pick");
    // Keeps the character that picked: if the worker changes within this second, it is still the
    // picker whose gaze goes back to the shared target.
    Later(this, kPickLookBackDelay, [worker = engine::Handle<Dealer>(d)](DealerControl& me) {
        Dealer* dealer = worker.Get();
        if (!dealer) return;
        if (auto* look = dealer->m_LookAt.Get()) look->target = me.transLookTarget;
        dealer->LookAtOnLocal(glm::vec3(0.0f), dealer->m_fBlendSpeedOrigin, 0);
    });
}

void DealerControl::LookAtOff() {
    Keep("LookAtOff");
    if (Dealer* d = m_Dealer()) d->LookAtOff();
}

void DealerControl::EndShow() {
    Keep("EndShow");
    Dealer* d = m_Dealer();
    if (!d) return;
    // LottoLookAt may have left the gaze on a show object, so the shared target is put back before
    // looking is switched on again.
    if (auto* look = d->m_LookAt.Get()) {
        look->target = transLookTarget;
        look->SetLookAt(true, 1);
    }
    d->Show();
}

// --- working dealer and the shift change ---

void DealerControl::SetWorkerNow() {
    // A change under way ends here without its animation.
    if (m_bChangeDealing) EndChangeFlag();
    m_nWorker = GetWorkingDealerIndex();
    // Hides whoever is off shift, including a character that StartChange had already activated
    // when its change is cut short.
    for (int i = 0; i < static_cast<int>(m_Dealers.size()); ++i)
        if (Dealer* d = DealerAt(i); d && i != m_nWorker) d->Hide();
    if (Dealer* d = m_Dealer()) d->Show();
}

// Brings the look target's parent to the working dealer's eye height and keeps its x and z: a root
// at (1, 2, 0) with eyes at height 4 goes to (1, 4, 0). Moving the parent leaves the target's own
// offset untouched. It depends on m_nWorker, so it has to run again after the worker changes.
void DealerControl::SetLootargetRoot() {
    Dealer* d = m_Dealer();
    engine::GameObject* target = transLookTarget.Get();
    engine::GameObject* root = target ? target->parent() : nullptr;
    engine::GameObject* eyes = d ? d->transLookDefault.Get() : nullptr;
    if (!root || !eyes) return;
    glm::vec3 world = root->WorldPosition();
    world.y = eyes->WorldPosition().y;
    root->transform.localPosition = engine::ui::WorldToLocal(world, root->parent());
}

void DealerControl::StartChange(int nNext) {
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->SlideTop(true);
    m_bChangeDealing = true;
    // Ties the watchdog to this change. EndChangeFlag raises the number too: if this change has
    // token 5, its end makes it 6 and the next change gets 7, so the watchdog still holding 5 does
    // nothing.
    const unsigned token = ++m_nChangeToken;
    Dealer* incoming = DealerAt(nNext);
    // Activated one frame before its animation is asked for. m_nWorker stays on the outgoing
    // character until OnDealerChanged, which is why m_Dealer() below means the one that leaves.
    incoming->gameObject().SetActive(true);
    NextFrame(this, [nNext](DealerControl& me) {
        // SetWorkerNow may have ended the change since the last frame; playing it now would
        // animate a swap that is already over.
        if (!me.m_bChangeDealing) return;
        if (Dealer* in = me.DealerAt(nNext)) in->Play_Change(true);
        if (Dealer* out = me.m_Dealer()) out->Play_Change(false);
    });
    // The change's end comes from the characters' clips; should it never come, the top bar and the
    // dealer's reactions are not left waiting for the rest of the session.
    Later(this, kChangeWatchdogSeconds, [token](DealerControl& me) {
        if (me.m_bChangeDealing && me.m_nChangeToken == token) me.OnDealerChanged();
    });
}

void DealerControl::OnDealerChanged() {
    // An end event arriving after the watchdog or SetWorkerNow has ended the change must not swap
    // the characters a second time.
    if (!m_bChangeDealing) return;
    // Takes the other character (0 to 1, 1 to 0) instead of asking the clock again, so the one
    // StartChange brought in becomes the worker even if the shift has moved on meanwhile.
    const int next = 1 - m_nWorker;
    if (Dealer* out = m_Dealer()) out->Hide();
    m_nWorker = next;
    if (Dealer* in = m_Dealer()) in->Show();
    SetLootargetRoot();
    EndChangeFlag();
}

void DealerControl::EndChangeFlag() {
    m_bChangeDealing = false;
    ++m_nChangeToken;
    // Either character may have been the incoming or the outgoing one, so both flags are cleared
    // on both.
    for (auto& h : m_Dealers)
        if (Dealer* d = h.Get())
            if (auto* animator = d->m_aniDealer.Get()) {
                animator->SetBool("In_Start", false);
                animator->SetBool("Out_Start", false);
            }
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->SlideTop(false);
}

// --- the touch look ---

void DealerControl::Update() {
    auto* ui = engine::ui::UISystem::Find(world());
    const bool down = ui && ui->pointerPressed();
    const bool pressed = down && !m_bPointerWasDown;
    // Updated every frame, even before the welcome is over: a held pointer counts as one press,
    // and a press begun too early does not fire when m_bWelcome turns true.
    m_bPointerWasDown = down;
    if (pressed && m_bWelcome) TouchLook();
}

void DealerControl::TouchLook() {
    Dealer* d = m_Dealer();
    engine::GameObject* eyes = d ? d->transLookDefault.Get() : nullptr;
    auto* ui = engine::ui::UISystem::Find(world());
    if (!eyes || !ui) return;
    // The canvas is the world the characters stand in, so the pointer's canvas point is its world
    // point.
    const glm::vec2 v = ui->pointerPosition();
    const glm::vec3 p = eyes->WorldPosition();
    const glm::vec3 q = gameObject().WorldPosition();
    // The eyes' position is taken relative to this object and subtracted from the pointer; the
    // vertical part is weakened to a third. With the pointer at (3, 6), eyes at (2, 5) and this
    // object at (0, 2), x is (3 - 2) * 400 = 400 and y is (6 - 3) / 3 * 400 = 400.
    d->LookByUser({(v.x - (p.x - q.x)) * 400.0f, (v.y - (p.y - q.y)) / 3.0f * 400.0f, 0.0f});
}
