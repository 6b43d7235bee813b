#pragma once
// The money panels' test world: the panel world (the table scene with the panels and the shell
// with its QR panel) seated at the emulated table, drawn by the real renderer into memory so the
// QR code on screen can be read back, and a few server messages in their wire form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "panels/money/QrEncodePanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "tests/panels/PanelFixture.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/QrDecode.h"

namespace money_testing {

inline std::string Msg(std::string_view cmd, std::string_view data) {
    return "{\"Cmd\":\"" + std::string(cmd) + "\",\"Data\":" + std::string(data) + "}";
}
inline std::string Failed(std::string_view cmd, std::string_view error, std::string_view data = "null") {
    return "{\"Cmd\":\"" + std::string(cmd) + "\",\"Data\":" + std::string(data) + ",\"szError\":\"" +
           std::string(error) + "\"}";
}

class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::UISystem::Of(world.env.tw.world).SetRenderer(&off.renderer());
        ASSERT_TRUE(world.Load());
        ASSERT_TRUE(world.Seat());
        qr = QrEncodePanel::Find();
        ASSERT_NE(qr, nullptr);
        world.sent.clear();
    }

    // The text of the QR code on screen after one more frame.
    std::optional<std::string> ShownCode() {
        world.env.tw.Frames(1);
        return testing_support::DecodeQr(off.renderer());
    }
    // A screenshot of the next frame, where TOLVANE_SHOT_DIR says (when it is set).
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TOLVANE_SHOT_DIR");
        world.env.tw.Frames(1);
        if (dir && *dir) {
            EXPECT_TRUE(off->SaveScreenshot((std::filesystem::path(dir) / name).string()));
        }
    }
    // Long waits in quarter-second frames, undrawn.
    void Wait(double seconds) {
        auto& ui = engine::ui::UISystem::Of(world.env.tw.world);
        ui.SetRenderer(nullptr);
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            world.env.tw.world.Frame(0.25);
        ui.SetRenderer(&off.renderer());
    }
    std::string Text(engine::ui::Label* label) const { return label ? label->text() : std::string("<none>"); }
    std::string QrLabel(const char* name) const {
        engine::GameObject* object = qr->UiRoot()->Find(name);
        return Text(object ? object->GetComponent<engine::ui::Label>() : nullptr);
    }
    DataManager& data() { return *DataManager::instance(); }
    // The status bar or the OK dialog shows the text.
    bool StatusShown(const std::string& text) const {
        const MsgBox* box = MsgBox::Find();
        return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_BAR]->activeSelf() &&
               box->m_Bar.labelText->text() == text;
    }
    bool DialogShown(const std::string& text) const {
        const MsgBox* box = MsgBox::Find();
        return box && box->IsActiveMsg() && box->m_Box.labelMsgText &&
               box->m_Box.labelMsgText->text() == text;
    }

    testing_support::OffscreenRenderer off{540, 960};
    panel_testing::PanelWorld world;
    QrEncodePanel* qr = nullptr;
};

} // namespace money_testing
