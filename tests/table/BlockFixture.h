#pragma once
// The blocks' tests: the program's table scene with the emulator of the scene, the player seated
// by the emulator panel's connect switch, every request the table sends recorded on its way to
// the emulator, and pointer input at the laid-out positions of a block's parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "link/WebSocketManager.h"
#include "platform/core/Json.h"
#include "platform/ui/UISystem.h"
#include "table/Block.h"
#include "tests/table/TableFixture.h"

namespace block_testing {

class BlockTable : public ::testing::Test {
protected:
    BlockTable() {
        lobby = env.Load();
        link = WebSocketManager::instance();
    }

    // A block of the board as the scene lays it out.
    Block* BlockNo(int no) { return lobby ? lobby->FindBlock(no) : nullptr; }

    // Logs in through the connect switch and records every request from then on.
    bool Seat() {
        if (!env.Connect()) return false;
        ServerManager* server = env.server;
        link->m_Parser.SetEmulator([this, server](const std::string& text) {
            sent.push_back(engine::ParseJson<wire::Json>(text));
            server->Parse(text);
        });
        return true;
    }

    // Frames until the table's own betting phase (plus taps and drags accepted).
    bool RunToBetting(double seconds = 30) {
        return env.tw.RunUntil([this] { return lobby->m_eStatus == PlayStatusType::S_Bet_User; }, seconds);
    }

    // The "BlockBet" requests sent, as (block, amount).
    std::vector<std::pair<int, int>> Bets() const {
        std::vector<std::pair<int, int>> bets;
        for (const wire::Json& request : sent)
            if (request.value("Cmd", "") == "BlockBet")
                bets.emplace_back(request["Data"]["nBlockNo"].get<int>(),
                                  request["Data"]["nBetChip"].get<int>());
        return bets;
    }

    // A message as the server would send it, through the link's reading path.
    void Feed(const std::string& text) { link->m_Parser.OnMessageReceived(text); }
    void FeedBroadBet(const std::string& szBet) {
        Feed(fmt::format(R"({{"Cmd":"BroadBlockBet","Data":{{"szBet":"{0}"}}}})", szBet));
    }

    // The canvas point of a part of a block ("Plus", "MyBet").
    static glm::vec2 CanvasOf(Block& block, const char* part) {
        engine::GameObject* object = block.gameObject().Find(part);
        return glm::vec2(object ? object->WorldPosition() : block.gameObject().WorldPosition());
    }
    engine::ui::UISystem& Ui() { return engine::ui::UISystem::Of(env.tw.world); }
    void Tap(Block& block) {
        Ui().InjectClick(CanvasOf(block, "Plus"));
        env.tw.Frames(1);
    }

    bool StatusShown(const std::string& text) {
        MsgBox* box = MsgBox::Find();
        return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_BAR]->activeSelf() &&
               box->m_Bar.labelText->text() == text;
    }

    // The values of a block's stack, bottom first, and the owners.
    static std::vector<std::int64_t> StackValues(const Block& block) {
        std::vector<std::int64_t> values;
        for (engine::GameObject* chip : block.StackChips())
            values.push_back(chip->GetComponent<Block::StackChip>()->m_nValue);
        return values;
    }
    static std::vector<std::string> StackOwners(const Block& block) {
        std::vector<std::string> owners;
        for (engine::GameObject* chip : block.StackChips())
            owners.push_back(chip->GetComponent<Block::StackChip>()->m_szOwner);
        return owners;
    }

    table_testing::TableWorld env;
    LobbyManager* lobby = nullptr;
    WebSocketManager* link = nullptr;
    std::vector<wire::Json> sent;
};

} // namespace block_testing
