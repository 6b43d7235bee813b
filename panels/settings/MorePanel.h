#pragma once
// MorePanel: the settings panel of the table scene (template "Panels/MorePanel", placed under
// "UI Root/Table"; the controller's m_MorePanel slot, toggled by "Bottom/More"): music on or off
// with its volume bar, effects on or off with theirs, the jackpot-sound option and the table
// colour.
//
// The widgets are set from the stored preferences when the panel is made. Their handlers react
// only while armed: one frame after the panel is shown (so the widget events raised while it
// opens change nothing) until it is hidden. Sound changes reach the sound service at once; the
// mutes, the jackpot option and the table colour are stored at once, the volumes when the panel
// closes and only when they changed; the preference file is written when the panel closes.
//
// A bar dragged to 0 switches its sound off, dragged up from 0 switches it on again, and a sound
// switched on gets back its last volume above 0. The effects bar passes only values above 0 to
// the sound service. The jackpot option is covered unless effects are off for a player in overall
// loss, the players for whom the table plays jackpot sounds.
#include "foundation/widgets/RadioButton.h"
#include "panels/kit/WindowPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

class MorePanel : public WindowPanel {
public:
    // Table colour index: 0 the green table, 1 the blue one.
    enum TableColor { COLOR_GREEN = 0, COLOR_BLUE = 1 };

    engine::Handle<engine::ui::Toggle> tgBgm;
    engine::Handle<engine::ui::Toggle> tgSound;
    engine::Handle<engine::ui::Slider> pbBgm;
    engine::Handle<engine::ui::Slider> pbSound;
    engine::Handle<engine::ui::Toggle> tgJackpot;
    engine::Handle<engine::GameObject> objJackpotDisable;
    // Made on "objTableColor" over its child toggles, in order.
    engine::Handle<RadioButton> rbTableColor;
    engine::Handle<engine::GameObject> objTableColor;
    // The last volumes above 0.
    float m_fBgmVolume = 0.2f;
    float m_fSoundVolume = 1.0f;
    bool m_bOnChangable = false;

    static engine::ComponentKind Kind();

    void OnToggleBgm();
    void OnChangeBgmVolume(float value);
    void OnToggleEffect();
    void OnChangeSoundVolume(float value);
    void OnToggleJackpot();
    void OnToggleTableColor();
    void OnClickClose() { CloseSelf(); }

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetUp();
    void BindHandlers();
    void UpdateJackpotCover();
};
