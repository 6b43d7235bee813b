// The settings across a restart of the program: the player opens the settings from the table's
// "more" button, switches the music off, picks the blue table and turns the effects down, closes
// the panel and quits; the next start, reading the same preference file, plays no music, shows
// the blue table and opens the settings as they were left.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include "foundation/SoundManager.h"
#include "panels/settings/MorePanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Sprite.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

// Gives each process its own folder, named by its process id, so test runs side by side don't
// share a preference file. It has to outlive both sessions of the test, since the file is all that
// passes from one to the other.
class PrefsFolder {
public:
    PrefsFolder()
        : m_dir(std::filesystem::temp_directory_path() /
                ("tolvane-e2e-settings-" + std::to_string(::getpid()))) {
        // A folder left by an earlier process with the same id goes first; its prefs.json would
        // make the first session start from changed settings.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~PrefsFolder() {
        // The error_code form reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::filesystem::path file() const { return m_dir / "prefs.json"; }

private:
    std::filesystem::path m_dir;
};

// Null when there is no lobby or the panel slot holds another type. The panel belongs to the
// session's scene, so each session has to look it up again.
MorePanel* Settings(TableSession& s) {
    return s.lobby() ? dynamic_cast<MorePanel*>(s.lobby()->m_MorePanel.Get()) : nullptr;
}

TEST(SettingsRestartPlay, ASettingChangedAtTheTableSurvivesARestart) {
    PrefsFolder folder;
    const std::string shots = std::filesystem::temp_directory_path().string();
    {
        // The inner scope is the program's lifetime: its end destroys the first session before the
        // second one opens the same file.
        TableSession s(5, folder.file());
        ASSERT_TRUE(
            s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
        // Green is the table without saved settings, which gives the blue table after the restart
        // its meaning.
        EXPECT_TRUE(s.lobby()->objTableBg_Green->activeSelf());
        s.Tap(s.CentreOf("Bottom/More"));
        MorePanel* panel = Settings(s);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsOpen());
        s.Tap(s.CentreOf("MorePanel/Window/Music"));
        EXPECT_FALSE(panel->tgBgm->value());
        EXPECT_TRUE(SoundManager::instance()->bgmSource()->mute());
        s.Tap(s.CentreOf("MorePanel/Window/TableColor/Blue_1"));
        // Three quarters along the effects bar.
        const glm::vec2 bar = s.CentreOf("MorePanel/Window/EffectVolume");
        const float width =
            s.Object("MorePanel/Window/EffectVolume")->GetComponent<engine::ui::Sprite>()->width;
        // The centre is half the bar and a quarter of its width to the right makes 0.5 + 0.25 =
        // 0.75; on a bar 200 wide that is 50 units.
        s.Tap(bar + glm::vec2{width * 0.25f, 0.0f});
        EXPECT_NEAR(panel->pbSound->value(), 0.75f, 0.02f);
        EXPECT_TRUE(s.Screenshot(shots + "/tolvane-e2e-settings.png"));
        std::cout << "[ screenshot ] " << shots << "/tolvane-e2e-settings.png\n";
        s.Tap(s.CentreOf("MorePanel/Window/Close"));
        EXPECT_FALSE(panel->IsOpen());
    }
    // Checked once the first session is gone, so a file never written is told apart from one the
    // next start fails to read.
    ASSERT_TRUE(std::filesystem::exists(folder.file()));
    {
        TableSession s(6, folder.file());
        ASSERT_TRUE(
            s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
        // These checks come before the panel is opened, so the start alone must have applied the
        // settings.
        EXPECT_TRUE(s.lobby()->objTableBg_Blue->activeSelf());
        EXPECT_FALSE(s.lobby()->objTableBg_Green->activeSelf());
        SoundManager& sound = *SoundManager::instance();
        EXPECT_TRUE(sound.MUTE_BGM());
        EXPECT_TRUE(sound.bgmSource()->mute());
        EXPECT_NEAR(sound.VOLUME_SOUND(), 0.75f, 0.02f);

        s.Tap(s.CentreOf("Bottom/More"));
        MorePanel* panel = Settings(s);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->tgBgm->value());
        // The music bar was never dragged; with the music off it reads zero.
        EXPECT_FLOAT_EQ(panel->pbBgm->value(), 0.0f);
        EXPECT_NEAR(panel->pbSound->value(), 0.75f, 0.02f);
        EXPECT_EQ(panel->rbTableColor->GetActiveIndex(), MorePanel::COLOR_BLUE);
        EXPECT_TRUE(s.Screenshot(shots + "/tolvane-e2e-settings-restarted.png"));
        std::cout << "[ screenshot ] " << shots << "/tolvane-e2e-settings-restarted.png\n";
    }
}

} // namespace
} // namespace e2e
