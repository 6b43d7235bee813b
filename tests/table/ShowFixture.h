#pragma once
// The shows' tests: the program's table scene with its show panel, and draws and ranker results
// as the announcements hand them to the panel.
#include <string>
#include <vector>

#include "table/DealerControl.h"
#include "table/LottoBall.h"
#include "table/ShowPanel.h"
#include "tests/table/TableFixture.h"

namespace show_testing {

inline pktLotto_BroadAnnounce Draw(const std::string& szWinNumber = "3,1,4,2", int nSecShowTime = 25,
                                   int nBallSet = 0, int nRound = 4) {
    pktLotto_BroadAnnounce pkt;
    pkt.nSecShowTime = nSecShowTime;
    pkt.nBallSet = nBallSet;
    pkt.pResult.nRound = nRound;
    pkt.pResult.nTotalPrize = 9000;
    pkt.pResult.nPrize_1 = 6000;
    pkt.pResult.nWinCnt_1 = 1;
    pkt.pResult.nPrize_2 = 1000;
    pkt.pResult.nWinCnt_2 = 3;
    pkt.pResult.szWinNumber = szWinNumber;
    return pkt;
}

class ShowTable {
public:
    ShowTable() {
        lobby = env.Load();
        show = ShowPanel::Find();
        dealer = DealerControl::Find();
    }

    LottoBall* Ball(int number) const {
        auto it = show->m_mapBall.find(number);
        return it == show->m_mapBall.end() ? nullptr : it->second.Get();
    }
    // The numbers of the drawn-ball row, in its order.
    std::vector<int> DrawnRow() const {
        std::vector<int> out;
        if (auto* grid = show->m_Lotto.gridWinBall.Get())
            for (engine::GameObject* child : grid->GetChildList())
                if (auto* ball = child->GetComponent<LottoBall>()) out.push_back(ball->BALL_NUMBER);
        return out;
    }
    double Now() const { return env.tw.world.clock().realtimeSinceStartup(); }

    table_testing::TableWorld env;
    LobbyManager* lobby = nullptr;
    ShowPanel* show = nullptr;
    DealerControl* dealer = nullptr;
};

} // namespace show_testing
