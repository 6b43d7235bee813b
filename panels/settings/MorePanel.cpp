/*
 * Ties the toggles and volume bars of a settings window to SoundManager and PlayerPrefsManager.
 * OnAwake finds the widgets, fills them from the stored values and only then attaches handlers,
 * each of which reaches the panel through a handle. m_bOnChangable gates every handler: OnOpen
 * clears it and sets it a frame later, and OnClose clears it again. A toggle and its bar drive
 * each other, with m_fBgmVolume and m_fSoundVolume holding the level to return to while the bar
 * stands at 0.
 */
#include "panels/settings/MorePanel.h"

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "table/LobbyManager.h"

engine::ComponentKind MorePanel::Kind() {
    auto kind = engine::ComponentKind::Of<MorePanel>("MorePanel");
    WindowPanel::Bind<MorePanel>(kind);
    kind.Link("tgBgm", &MorePanel::tgBgm)
        .Link("tgSound", &MorePanel::tgSound)
        .Link("pbBgm", &MorePanel::pbBgm)
        .Link("pbSound", &MorePanel::pbSound)
        .Link("tgJackpot", &MorePanel::tgJackpot)
        .Link("objJackpotDisable", &MorePanel::objJackpotDisable)
        .Link("objTableColor", &MorePanel::objTableColor);
    return kind;
}

PanelSlot* MorePanel::Slot(LobbyManager& lobby) {
    return &lobby.m_MorePanel;
}

// --- creation, showing, hiding ---

void MorePanel::OnAwake() {
    if (engine::GameObject* colours = objTableColor.Get()) {
        // An existing RadioButton is reused and its list rebuilt from the children, so entries
        // left in it are not doubled. Child order fixes the colour index: the first toggle is
        // COLOR_GREEN, the second COLOR_BLUE. Children without a Toggle take no index.
        RadioButton* radio = colours->GetComponent<RadioButton>();
        if (!radio) radio = colours->AddComponent<RadioButton>();
        radio->tws.clear();
        for (engine::GameObject* child : colours->children())
            if (auto* toggle = child->GetComponent<engine::ui::Toggle>()) radio->tws.emplace_back(toggle);
        rbTableColor = engine::Handle<RadioButton>(radio);
    }
    if (engine::GameObject* window = objWindow.Get())
        OnClick(window->Find("Close"), &MorePanel::OnClickClose);
    // Filling comes before binding, so these first Set and SetValue calls find none of this
    // panel's handlers attached.
    SetUp();
    BindHandlers();
}

void MorePanel::SetUp() {
    const bool bgmOn = !PlayerPrefsManager::MUTE_BGM();
    const bool soundOn = !PlayerPrefsManager::MUTE_SOUND();
    if (auto* t = tgBgm.Get()) t->Set(bgmOn);
    if (auto* t = tgSound.Get()) t->Set(soundOn);
    m_fBgmVolume = PlayerPrefsManager::VOLUME_BGM();
    m_fSoundVolume = PlayerPrefsManager::VOLUME_SOUND();
    // A muted bar shows 0 while the member keeps the stored volume. With 0.2 stored and music
    // muted, the bar reads 0 and switching music on brings back 0.2.
    if (auto* bar = pbBgm.Get()) bar->SetValue(bgmOn ? m_fBgmVolume : 0.0f);
    if (auto* bar = pbSound.Get()) bar->SetValue(soundOn ? m_fSoundVolume : 0.0f);
    if (auto* t = tgJackpot.Get()) t->Set(PlayerPrefsManager::IS_JACKPOT_SOUND());
    // Reads tgSound, so it has to follow the Set on that toggle above.
    UpdateJackpotCover();
    if (RadioButton* radio = rbTableColor.Get())
        radio->Select(PlayerPrefsManager::IS_TABLE_COLOR() ? COLOR_GREEN : COLOR_BLUE);
}

void MorePanel::BindHandlers() {
    using Handler = void (MorePanel::*)();
    // The callbacks hold a handle instead of this, and do nothing once Get returns null.
    const auto self = engine::Handle<MorePanel>(this);
    auto onToggle = [self](const engine::Handle<engine::ui::Toggle>& toggle, Handler handler) {
        if (auto* t = toggle.Get())
            t->onChange.Add([self, handler](engine::ui::Toggle&, bool) {
                if (MorePanel* me = self.Get()) (me->*handler)();
            });
    };
    onToggle(tgBgm, &MorePanel::OnToggleBgm);
    onToggle(tgSound, &MorePanel::OnToggleEffect);
    onToggle(tgJackpot, &MorePanel::OnToggleJackpot);
    if (RadioButton* radio = rbTableColor.Get())
        for (const auto& toggle : radio->tws)
            if (auto* t = toggle.Get())
                t->onChange.Add([self](engine::ui::Toggle& changed, bool) {
                    // The group switches the others off first; the one switched on tells the colour.
                    MorePanel* me = self.Get();
                    if (me && changed.value()) me->OnToggleTableColor();
                });
    if (auto* bar = pbBgm.Get())
        bar->onChange.Add([self](float value) {
            if (MorePanel* me = self.Get()) me->OnChangeBgmVolume(value);
        });
    if (auto* bar = pbSound.Get())
        bar->onChange.Add([self](float value) {
            if (MorePanel* me = self.Get()) me->OnChangeSoundVolume(value);
        });
}

void MorePanel::OnOpen() {
    m_bOnChangable = false;
    // The player's standing may have changed since the panel was made (the login, a round).
    UpdateJackpotCover();
    // The number of this opening is kept so that a callback left over from an earlier one cannot
    // arm the panel. If it is closed and reopened before the next frame, only the callback of the
    // second opening matches.
    const std::uint64_t opening = m_Request.opening();
    CoroutineUtils::OnNextFrameRoutine(WeakCall(this, [opening](MorePanel* me) {
        if (me->IsOpen() && me->m_Request.opening() == opening) me->m_bOnChangable = true;
    }));
}

void MorePanel::OnClose() {
    // Disarmed before anything is stored, so later widget events leave the volumes alone.
    m_bOnChangable = false;
    if (m_fBgmVolume != PlayerPrefsManager::VOLUME_BGM()) PlayerPrefsManager::VOLUME_BGM(m_fBgmVolume);
    if (m_fSoundVolume != PlayerPrefsManager::VOLUME_SOUND())
        PlayerPrefsManager::VOLUME_SOUND(m_fSoundVolume);
    // Whatever was stored while the panel was open reaches the file now, not only at the quit.
    engine::PrefsStore::Current().Save();
}

// Needs a fresh call whenever tgSound or bRevival_Profit may have changed. A missing effects
// toggle counts as effects off.
void MorePanel::UpdateJackpotCover() {
    const engine::ui::Toggle* sound = tgSound.Get();
    const bool soundOn = sound && sound->value();
    if (engine::GameObject* cover = objJackpotDisable.Get())
        cover->SetActive(soundOn || !DataManager::instance()->bRevival_Profit);
}

// --- handlers ---

void MorePanel::OnToggleBgm() {
    if (!m_bOnChangable) return;
    engine::ui::Toggle* toggle = tgBgm.Get();
    if (!toggle) return;
    SoundManager::instance()->SetMuteBgm(!toggle->value());
    // Should this raise the bar's onChange, OnChangeBgmVolume finds bar and toggle already in
    // agreement and flips nothing, so the two handlers do not chase each other.
    if (auto* bar = pbBgm.Get()) bar->SetValue(toggle->value() ? m_fBgmVolume : 0.0f);
}

void MorePanel::OnChangeBgmVolume(float value) {
    if (!m_bOnChangable) return;
    SoundManager::instance()->SetBgmVolume(value);
    // Stored before the toggle is flipped below: OnToggleBgm writes this member back to the bar,
    // and an old value would make the bar jump away from the player's drag.
    if (value > 0) m_fBgmVolume = value;
    // The comparison is true just when toggle and bar disagree. At 0 with the toggle on, true ==
    // true switches it off; at 0.3 with it off, false == false switches it on; at 0.3 with it on
    // nothing happens.
    if (engine::ui::Toggle* toggle = tgBgm.Get(); toggle && toggle->value() == (value == 0))
        toggle->Set(!toggle->value());
}

void MorePanel::OnToggleEffect() {
    if (!m_bOnChangable) return;
    engine::ui::Toggle* toggle = tgSound.Get();
    if (!toggle) return;
    SoundManager::instance()->SetMuteEffect(!toggle->value());
    if (auto* bar = pbSound.Get()) bar->SetValue(toggle->value() ? m_fSoundVolume : 0.0f);
    // The jackpot cover depends on the effects toggle, so it follows each change here.
    UpdateJackpotCover();
}

void MorePanel::OnChangeSoundVolume(float value) {
    if (!m_bOnChangable) return;
    if (value > 0) {
        SoundManager::instance()->SetSoundVolume(value);
        m_fSoundVolume = value;
    }
    // Same disagreement test as for music. At 0 the volume is not passed on, so silence comes from
    // the toggle going off and OnToggleEffect muting the effects.
    if (engine::ui::Toggle* toggle = tgSound.Get(); toggle && toggle->value() == (value == 0))
        toggle->Set(!toggle->value());
}

void MorePanel::OnToggleJackpot() {
    if (!m_bOnChangable) return;
    const engine::ui::Toggle* toggle = tgJackpot.Get();
    if (!toggle) return;
    const bool value = toggle->value();
    engine::Log(fmt::format("> Toggle : {0}", value));
    // The running sound service and the stored preference are separate copies, so both are told.
    SoundManager::instance()->IS_JACKPOT_SOUND(value);
    PlayerPrefsManager::IS_JACKPOT_SOUND(value);
}

void MorePanel::OnToggleTableColor() {
    if (!m_bOnChangable) return;
    // The preference is a bool, true for green, and SetUp maps it back to an index the same way.
    if (RadioButton* radio = rbTableColor.Get())
        PlayerPrefsManager::IS_TABLE_COLOR(radio->GetActiveIndex() == COLOR_GREEN);
}
