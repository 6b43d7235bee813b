// LobbyManager: the bets. The blocks send their bets through the controller, which keeps each one
// until its answer arrives, so that a refusal (which may carry no record) reaches the block that
// made the bet; the answer's balances go to the player data record and the top bar, the bet
// broadcast to the block it names and to the table total.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "table/Block.h"
#include "table/LobbyManager.h"

namespace {

// The wire's bet field is 32 bits; a block never asks for more than the room's limit.
int WireAmount(std::int64_t amount) {
    return static_cast<int>(
        std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

Block* LobbyManager::FindBlock(int nBlockNo) const {
    Block* const* block = m_mapBlock.find(nBlockNo);
    return block ? *block : nullptr;
}

void LobbyManager::DropStaleSentBets() {
    const double now = world().clock().realtimeSinceStartup();
    while (!m_queueSentBet.empty() && now - m_queueSentBet.front().fSentAt > kSentBetSeconds)
        m_queueSentBet.pop_front();
}

void LobbyManager::SendBlockBet(int nBlockNo, std::int64_t nAmount) {
    DropStaleSentBets();
    if (m_queueSentBet.size() >= kMaxSentBets) m_queueSentBet.pop_front();
    // Kept before sending: the emulator answers inside the call.
    m_queueSentBet.push_back(
        {nBlockNo, nAmount, m_nRoomSeq, m_nBetStartSeq, world().clock().realtimeSinceStartup()});
    WebSocketManager::instance()->Request_BettingBlock(nBlockNo, WireAmount(nAmount));
}

std::int64_t LobbyManager::PendingBetOn(int nBlockNo) const {
    std::int64_t sum = 0;
    for (const SentBet& sent : m_queueSentBet)
        if (sent.nBlockNo == nBlockNo && sent.nAmount > 0 && sent.nRoomSeq == m_nRoomSeq &&
            sent.nBetStartSeq == m_nBetStartSeq)
            sum += sent.nAmount;
    return sum;
}

void LobbyManager::OnAckBettingBlock(const pktBettingAck& pkt, bool bSuccess) {
    // The bet this answers: the oldest waiting; a success names its block, so it is the oldest
    // waiting on that block.
    DropStaleSentBets();
    std::optional<SentBet> sent;
    auto it = m_queueSentBet.begin();
    if (bSuccess)
        it = std::find_if(m_queueSentBet.begin(), m_queueSentBet.end(),
                          [&](const SentBet& s) { return s.nBlockNo == pkt.nBlockNo; });
    if (it != m_queueSentBet.end()) {
        sent = *it;
        m_queueSentBet.erase(it);
    }

    if (!bSuccess || pkt.nMyBlockBet < 0) {
        // A refusal: the server kept the stakes as they were, and so does the block.
        const int blockNo = sent ? sent->nBlockNo : bSuccess ? pkt.nBlockNo : 0;
        engine::Log(fmt::format("> Bet refused : block {0}", blockNo));
        const bool thisRound = sent && sent->nRoomSeq == m_nRoomSeq && sent->nBetStartSeq == m_nBetStartSeq;
        if (Block* block = thisRound ? FindBlock(blockNo) : nullptr)
            block->OnBetRefused(PendingBetOn(blockNo));
        return;
    }

    SetMyChip(pkt.nMyChip);
    DataManager::instance()->MY_BET_CHIP = pkt.nMyTotalBet;
    // The same form as at the round start and the table entry ("N0").
    if (labelMyBet) labelMyBet->SetText(NumberText::N0(pkt.nMyTotalBet));
    if (Block* block = FindBlock(pkt.nBlockNo)) block->SetMyBet(pkt.nMyBlockBet);
}

void LobbyManager::OnBroadBetting(const pktBroadBetting& pkt) {
    Block* block = FindBlock(pkt.nBlockNo);
    if (!block) {
        engine::Log(fmt::format("> Invalid Block No : {0}, {1}", pkt.nBlockNo, pkt.szName));
        return;
    }
    block->UpdateBlockBet(pkt.nBlockBet, pkt.nAddBet, pkt.szName);
    UpdateTotalBet(pkt.nTotalBet);
}

void LobbyManager::UpdateTotalBet(std::int64_t nTotalBet) {
    if (labelTotalBet) labelTotalBet->SetText(NumberText::N0(nTotalBet));
}

void LobbyManager::OnClickAllBetClear() {
    if (m_eStatus == PlayStatusType::S_Result) return;
    for (const auto& [no, block] : m_mapBlock)
        block->SendBetInit();
}

glm::vec3 LobbyManager::GetBlockCenterPos(int nBlockNo) const {
    const Block* block = FindBlock(nBlockNo);
    return block ? block->GetCenterPos() : glm::vec3(0.0f);
}
