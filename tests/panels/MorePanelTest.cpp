// The settings panel: the widgets from the stored values, the handlers armed one frame after the
// panel shows, the bars and switches as they drive each other and the sound service, what is
// stored at once and what on closing, the jackpot option's cover and the table colour.
#include <gtest/gtest.h>

#include "foundation/PlayerPrefsManager.h"
#include "foundation/SoundManager.h"
#include "panels/settings/MorePanel.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

namespace {

class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        Bind();
    }
    void Bind() {
        panel = env.Object("MorePanel")->GetComponent<MorePanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->tgBgm && panel->tgSound && panel->pbBgm && panel->pbSound && panel->tgJackpot);
        ASSERT_NE(panel->rbTableColor.Get(), nullptr);
    }
    // Opens the panel from the table's button and waits for the handlers to arm.
    void Open() {
        env.Click("Bottom/More");
        ASSERT_TRUE(panel->IsOpen());
        env.env.tw.Frames(1);
        ASSERT_TRUE(panel->m_bOnChangable);
    }
    void Close() {
        env.Click("MorePanel/Window/Close");
        ASSERT_FALSE(panel->IsOpen());
    }
    bool Covered() const { return panel->objJackpotDisable->activeSelf(); }
    bool Stored(std::string_view key) const { return env.env.store.HasKey(key); }

    PanelWorld env;
    MorePanel* panel = nullptr;
};

} // namespace

TEST_F(SettingsPanel, AFreshInstallShowsTheDefaults) {
    EXPECT_TRUE(panel->tgBgm->value());
    EXPECT_TRUE(panel->tgSound->value());
    EXPECT_FLOAT_EQ(panel->pbBgm->value(), 0.2f);
    EXPECT_FLOAT_EQ(panel->pbSound->value(), 1.0f);
    EXPECT_FALSE(panel->tgJackpot->value());
    EXPECT_TRUE(Covered());
    EXPECT_EQ(panel->rbTableColor->GetActiveIndex(), MorePanel::COLOR_GREEN);
    // Setting the widgets up stored nothing.
    EXPECT_FALSE(Stored(PrefKeys::MUTE_BGM.key));
}

TEST_F(SettingsPanel, StoredValuesSetTheWidgetsOnTheNextLoad) {
    PlayerPrefsManager::MUTE_BGM(true);
    PlayerPrefsManager::VOLUME_SOUND(0.4f);
    PlayerPrefsManager::IS_JACKPOT_SOUND(true);
    PlayerPrefsManager::IS_TABLE_COLOR(false);
    env.Load();
    Bind();
    EXPECT_FALSE(panel->tgBgm->value());
    EXPECT_FLOAT_EQ(panel->pbBgm->value(), 0.0f) << "music off shows an empty bar";
    EXPECT_FLOAT_EQ(panel->m_fBgmVolume, 0.2f);
    EXPECT_FLOAT_EQ(panel->pbSound->value(), 0.4f);
    EXPECT_TRUE(panel->tgJackpot->value());
    EXPECT_EQ(panel->rbTableColor->GetActiveIndex(), MorePanel::COLOR_BLUE);
    EXPECT_TRUE(env.lobby->objTableBg_Blue->activeSelf());
}

TEST_F(SettingsPanel, HandlersArmOneFrameAfterShowingAndDisarmOnClosing) {
    env.Click("Bottom/More");
    ASSERT_TRUE(panel->IsOpen());
    // A widget event of the opening frame changes nothing.
    panel->tgBgm->Set(false);
    EXPECT_FALSE(SoundManager::instance()->MUTE_BGM());
    EXPECT_FALSE(Stored(PrefKeys::MUTE_BGM.key));
    env.env.tw.Frames(1);
    panel->tgBgm->Set(true);
    panel->tgBgm->Set(false);
    EXPECT_TRUE(SoundManager::instance()->MUTE_BGM());
    EXPECT_TRUE(PlayerPrefsManager::MUTE_BGM()) << "a mute is stored at once";

    Close();
    panel->tgBgm->Set(true);
    EXPECT_TRUE(SoundManager::instance()->MUTE_BGM()) << "disarmed once hidden";
    // The "more" button toggles the panel.
    env.Click("Bottom/More");
    env.Click("Bottom/More");
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(SettingsPanel, TheMusicBarAndSwitchDriveEachOther) {
    Open();
    SoundManager& sound = *SoundManager::instance();
    panel->pbBgm->SetValue(0.5f);
    EXPECT_FLOAT_EQ(sound.VOLUME_BGM(), 0.5f);
    panel->pbBgm->SetValue(0.0f);
    EXPECT_FALSE(panel->tgBgm->value()) << "a bar dragged to 0 switches the music off";
    EXPECT_TRUE(sound.MUTE_BGM());
    EXPECT_FLOAT_EQ(sound.VOLUME_BGM(), 0.0f) << "the music bar passes 0 too";
    EXPECT_FLOAT_EQ(panel->m_fBgmVolume, 0.5f);

    env.Click("MorePanel/Window/Music");
    EXPECT_TRUE(panel->tgBgm->value());
    EXPECT_FALSE(sound.MUTE_BGM());
    EXPECT_FLOAT_EQ(panel->pbBgm->value(), 0.5f) << "switched on again at the last volume above 0";
    EXPECT_FLOAT_EQ(sound.VOLUME_BGM(), 0.5f);

    // Dragged up from 0 while off: the music comes back on.
    panel->tgBgm->Set(false);
    panel->pbBgm->SetValue(0.3f);
    EXPECT_TRUE(panel->tgBgm->value());
    EXPECT_FALSE(sound.MUTE_BGM());
}

TEST_F(SettingsPanel, TheEffectsBarPassesOnlyVolumesAbove0) {
    Open();
    SoundManager& sound = *SoundManager::instance();
    panel->pbSound->SetValue(0.6f);
    EXPECT_FLOAT_EQ(sound.VOLUME_SOUND(), 0.6f);
    panel->pbSound->SetValue(0.0f);
    EXPECT_FALSE(panel->tgSound->value());
    EXPECT_TRUE(sound.MUTE_SOUND());
    EXPECT_TRUE(PlayerPrefsManager::MUTE_SOUND());
    EXPECT_FLOAT_EQ(sound.VOLUME_SOUND(), 0.6f) << "the effect volume keeps its last value";
    panel->tgSound->Set(true);
    EXPECT_FLOAT_EQ(panel->pbSound->value(), 0.6f);
    EXPECT_FALSE(sound.MUTE_SOUND());
}

TEST_F(SettingsPanel, VolumesAreStoredOnClosingAndOnlyWhenChanged) {
    Open();
    panel->pbBgm->SetValue(0.9f);
    panel->pbBgm->SetValue(0.2f);
    Close();
    EXPECT_FALSE(Stored(PrefKeys::VOLUME_BGM.key)) << "a volume changed and changed back";
    // The jackpot option is not stored by closing either.
    EXPECT_FALSE(Stored(PrefKeys::IS_JACKPOT_SOUND.key));

    Open();
    panel->pbBgm->SetValue(0.7f);
    panel->pbSound->SetValue(0.5f);
    EXPECT_FALSE(Stored(PrefKeys::VOLUME_BGM.key)) << "not while the panel is open";
    Close();
    EXPECT_FLOAT_EQ(PlayerPrefsManager::VOLUME_BGM(), 0.7f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::VOLUME_SOUND(), 0.5f);
}

TEST_F(SettingsPanel, TheJackpotOptionIsOpenOnlyWithEffectsOffForAPlayerInLoss) {
    Open();
    env.env.data().bRevival_Profit = true;
    panel->tgSound->Set(false);
    EXPECT_FALSE(Covered());
    env.Click("MorePanel/Window/Jackpot");
    EXPECT_TRUE(panel->tgJackpot->value());
    EXPECT_TRUE(PlayerPrefsManager::IS_JACKPOT_SOUND());
    EXPECT_TRUE(SoundManager::instance()->IS_JACKPOT_SOUND());
    panel->tgSound->Set(true);
    EXPECT_TRUE(Covered());
    // The cover takes the tap.
    env.Click("MorePanel/Window/Jackpot");
    EXPECT_TRUE(panel->tgJackpot->value());

    // A player with no loss finds it covered whatever the effects say, as the panel opens.
    panel->tgSound->Set(false);
    Close();
    env.env.data().bRevival_Profit = false;
    Open();
    EXPECT_TRUE(Covered());
}

TEST_F(SettingsPanel, TheTableColourIsStoredAtOnceAndShownByTheNextTable) {
    Open();
    env.Click("MorePanel/Window/TableColor/Blue_1");
    EXPECT_EQ(panel->rbTableColor->GetActiveIndex(), MorePanel::COLOR_BLUE);
    EXPECT_FALSE(PlayerPrefsManager::IS_TABLE_COLOR());
    env.Load();
    EXPECT_TRUE(env.lobby->objTableBg_Blue->activeSelf());
    EXPECT_FALSE(env.lobby->objTableBg_Green->activeSelf());
}
