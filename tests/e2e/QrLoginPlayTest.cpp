// The QR login from the program's own login scene against the loopback game server: the QR
// button, "GetQid", the code on screen (read back from the screenshot), "QrPolling" every 0.5 s
// until the server hands a token, then "LoginToken" with it and the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/bridges/HttpManager.h"
#include "panels/money/QrEncodePanel.h"
#include "table/LobbyManager.h"
#include "tests/support/ProgramSession.h"
#include "tests/support/QrDecode.h"

using testing_support::ProgramSession;
using testing_support::ProgramSessionOptions;

namespace {

bool Seated() {
    LobbyManager* lobby = LobbyManager::Find();
    return lobby && lobby->m_eStatus != PlayStatusType::T_Ready;
}

// The screenshot's path: where TOLVANE_SHOT_DIR says, else a temporary file.
std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("TOLVANE_SHOT_DIR");
    return ((dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / name;
}

} // namespace

TEST(QrLoginPlay, TheQrButtonShowsTheCodeAndPollsUntilTheServerHandsAToken) {
    ProgramSessionOptions options;
    options.scene = "Login";
    options.emulator = false;
    ProgramSession s(options);
    s.login().qrPollsUntilToken = 4;
    s.Frame();

    s.Tap("Login/Buttons/QR");
    QrEncodePanel* qr = nullptr;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            qr = QrEncodePanel::Find();
            return qr && qr->IsShown() && qr->IsPolling();
        },
        10));
    EXPECT_EQ(s.login().Requests("GetQid").size(), 1u);
    EXPECT_FALSE(s.Object("Login/Buttons")->activeSelf());

    s.Frame();
    const std::string shot = ShotPath("qr-login.png");
    ASSERT_TRUE(s.Screenshot(shot));
    HttpManager::cMetaLoginGetQid payload;
    payload.qid = s.login().qid;
    EXPECT_EQ(testing_support::DecodeQrFile(shot), payload.ToJson());

    // Each poll after the answer to the one before, 0.5 s apart, until the fourth hands the token.
    std::vector<double> polls;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            while (static_cast<int>(polls.size()) < s.login().QrPolls())
                polls.push_back(s.Now());
            return s.login().Requests("LoginToken").size() == 1;
        },
        10));
    ASSERT_EQ(polls.size(), 4u);
    for (std::size_t i = 1; i < polls.size(); ++i)
        EXPECT_NEAR(polls[i] - polls[i - 1], 0.5, 0.05) << i;
    for (const auto& poll : s.login().Requests("QrPolling"))
        EXPECT_EQ(poll.data["szQid"], s.login().qid);
    EXPECT_EQ(s.login().Requests("LoginToken").back().data["szToken"], s.login().token);

    ASSERT_TRUE(s.RunUntil([&] { return s.Scene() == "Lobby" && Seated(); }, 15));
    EXPECT_FALSE(qr->IsShown());
    s.RunFor(2);
    EXPECT_EQ(s.login().QrPolls(), 4) << "no poll after the login";

    // Neither the token nor the code's payload reached the log.
    for (const std::string& line : s.log().Lines()) {
        EXPECT_EQ(line.find(s.login().token), std::string::npos) << line;
        EXPECT_EQ(line.find(payload.ToJson()), std::string::npos) << line;
    }
}
