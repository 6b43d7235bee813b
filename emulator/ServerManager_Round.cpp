// ServerManager: the per-frame phase machine, bets, the throw, the settlement with its jackpots,
// and the lost-chip account.
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

const char* PhaseName(PlayStatusType status) {
    switch (status) {
    case PlayStatusType::Stop: return "Stop";
    case PlayStatusType::T_Ready: return "T_Ready";
    case PlayStatusType::S_Bet_Prolog: return "S_Bet_Prolog";
    case PlayStatusType::S_Result: return "S_Result";
    case PlayStatusType::S_Bet_User: return "S_Bet_User";
    case PlayStatusType::S_Bet_Epilogue: return "S_Bet_Epilogue";
    case PlayStatusType::S_Lotto: return "S_Lotto";
    case PlayStatusType::S_Ranking: return "S_Ranking";
    }
    // Reached by a value without a case. There is no default label, so a compiler can warn when a
    // new enumerator is left out.
    return "?";
}

} // namespace

// Runs one phase step per call. T_Ready is the hub where the next activity is chosen; the timed
// phases return to it, and the choice is made in a later call. Stop has no case of its own, so
// nothing here leaves it.
void ServerManager::StepPhase(double dt) {
    const double now = Now();
    switch (m_eStatus) {
    case PlayStatusType::T_Ready:
        // The order sets the priority. When both shows are due, the lotto goes first and the
        // ranker follows once the table is back in T_Ready. A stop command waits behind both and
        // never cuts a round short.
        if (now > m_dtLotto) {
            m_eStatus = PlayStatusType::S_Lotto;
            m_ActionTime = static_cast<float>(TIME_LOTTO_SHOW);
            m_dtLotto = now + CYCLE_MIN_LOTTO * 60.0;
            LottoAnnounce();
        } else if (now > m_dtRanker) {
            m_eStatus = PlayStatusType::S_Ranking;
            m_ActionTime = static_cast<float>(TIME_RANKER_SHOW);
            // Set before RankerAnnounce, whose brief counts the seconds to m_dtRanker; set later,
            // it would report a time already past. The cycle is in minutes and the clock in
            // seconds, hence the 60.
            m_dtRanker = now + CYCLE_MIN_RANKER * 60.0;
            RankerAnnounce();
        } else if (m_bStopCmd) {
            m_eStatus = PlayStatusType::Stop;
            labelStatus.SetText(fmt::format("Staus : {}", PhaseName(m_eStatus)));
        } else {
            StartRound();
        }
        break;
    case PlayStatusType::S_Bet_Prolog:
        // Truncating and adding one makes the countdown end at 1 instead of 0: 9.4 seconds left
        // show as 10, 0.3 as 1.
        labelStatus.SetText(fmt::format("{}초", static_cast<std::int64_t>(std::trunc(m_dtBettingStart - now)) + 1));
        if (now > m_dtBettingStart) {
            // ResultDice moves the phase to S_Result itself, so only the show time is left to set.
            ResultDice();
            m_ActionTime = static_cast<float>(TIME_DICE_SHOW);
        }
        break;
    case PlayStatusType::S_Result:
    case PlayStatusType::S_Ranking:
        m_ActionTime -= static_cast<float>(dt);
        if (m_ActionTime <= 0) m_eStatus = PlayStatusType::T_Ready;
        break;
    case PlayStatusType::S_Lotto:
        m_ActionTime -= static_cast<float>(dt);
        if (m_ActionTime <= 0) {
            // Lost-chip gifts go out when the lotto show ends, so their rhythm is that of the
            // lotto.
            GiveUserLostChipGift();
            m_eStatus = PlayStatusType::T_Ready;
        }
        break;
    default: break;
    }
}

void ServerManager::StartRound() {
    // CalcUsersPrize has emptied the bets by now, so this recount wipes the block totals and the
    // label of the last round, which were left standing during the dice show.
    UpdateTotalBet();
    m_mapUserBet.clear();
    m_dtBettingStart = Now() + DURATION_SEC_BETTING;
    // Set together with the deadline before the broadcast, so a handler that bets from inside it
    // is accepted.
    m_eStatus = PlayStatusType::S_Bet_Prolog;
    pktBroadPlayBet bet;
    bet.nSecondToBet = DURATION_SEC_BETTING;
    Broadcast(PacketCmd::BROAD_TIME_BET, bet);
}

// --- bets ---

const EmulBlockRow* ServerManager::FindBlock(int blockNo) {
    for (const EmulBlockRow& row : BlockTable())
        if (row.nNo == blockNo) return &row;
    // Callers have to handle null: UserBet refuses the bet, CalcUserPrize counts a factor of 0.
    return nullptr;
}

bool ServerManager::UserBet(const std::string& id, int blockNo, std::int64_t amount) {
    if (m_eStatus != PlayStatusType::S_Bet_Prolog) return false;
    cUser* user = FindUser(id);
    if (!user) return false;
    if (!m_mapUserBet.contains(id)) m_mapUserBet.insert(id, {});
    auto& stakes = *m_mapUserBet.find(id);
    if (user->GetUsableChip() < amount) return false;
    // Any block number is taken: one the table lacks never wins, so its stake is settled as a
    // loss. The room's maximum is the table's check before it sends.
    const std::int64_t current = stakes.count(blockNo) ? stakes.at(blockNo) : 0;
    stakes[blockNo] = amount < 0 ? 0 : current + amount;
    std::int64_t total = 0;
    for (const auto& [block, stake] : stakes) total += stake;
    user->nTotalBetChip = total;
    if (!m_bStopCmd) UpdateTotalBet();
    return true;
}

void ServerManager::OnPacket_Betting(const pktBettingReq& req) {
    cUser* me = FindUser(szSID);
    const auto* before = m_mapUserBet.find(szSID);
    const std::int64_t old = before && before->count(req.nBlockNo) ? before->at(req.nBlockNo) : 0;
    // A refusal is a success envelope whose block stake is -1, with the totals unchanged.
    const bool accepted = UserBet(szSID, req.nBlockNo, req.nBetChip);
    const std::int64_t stake = accepted ? m_mapUserBet.find(szSID)->at(req.nBlockNo) : -1;
    pktBettingAck ack;
    ack.nBlockNo = req.nBlockNo;
    ack.nMyBlockBet = EmulWire::Int(stake);
    ack.nMyTotalBet = EmulWire::Int(me->nTotalBetChip);
    ack.nMyChip = EmulWire::Int(me->GetUsableChip());
    if (!accepted) {
        Reply(PacketCmd::BETTING_BLOCK, ack);
        return;
    }
    // The broadcast shows the totals of this bet, so it is made before the reply: the reply's
    // handlers may place another bet. It is sent after the reply, and broadcasts of bets placed
    // inside it follow it in the order of their bets.
    m_pendingBetBroads.push_back(BlockBetBroad(szSID, req.nBlockNo, stake - old));
    Reply(PacketCmd::BETTING_BLOCK, ack);
    SendBlockBetBroads();
}

// Sends the waiting broadcasts in order. A bet placed from inside a handler comes back here, finds
// the flag set and leaves its broadcast to the outer loop.
void ServerManager::SendBlockBetBroads() {
    if (m_bSendingBetBroads) return; // the loop below sends the ones added meanwhile
    // Cleans up on leaving the scope, also when a handler throws. Parse catches such exceptions
    // and the emulator runs on, so a flag left set would silence later bet broadcasts.
    struct Sending {
        ServerManager& sm;
        ~Sending() {
            sm.m_pendingBetBroads.clear();
            sm.m_bSendingBetBroads = false;
        }
    } sending{*this};
    m_bSendingBetBroads = true;
    // By index, and each one copied: a handler of a broadcast may add to the list.
    for (std::size_t i = 0; i < m_pendingBetBroads.size(); ++i) {
        const pktBroadBlockBet broad = m_pendingBetBroads[i];
        Broadcast(PacketCmd::BROAD_BLOCK_BET, broad);
    }
}

// Packs id, block, change, block total, table total and number of bettors into one comma-separated
// text. If A bets 100 on block 3 while holding 50 on block 5, and B holds 200 on block 3, the text
// is "A,3,100,300,350,2".
pktBroadBlockBet ServerManager::BlockBetBroad(const std::string& id, int blockNo, std::int64_t added) const {
    std::int64_t blockTotal = 0, tableTotal = 0;
    int bettors = 0;
    for (const auto& [user, stakes] : m_mapUserBet) {
        std::int64_t own = 0;
        for (const auto& [block, stake] : stakes) {
            own += stake;
            if (block == blockNo) blockTotal += stake;
        }
        tableTotal += own;
        if (own > 0) ++bettors;
    }
    pktBroadBlockBet broad;
    broad.szBet = fmt::format("{},{},{},{},{},{}", id, blockNo, EmulWire::Int(added), EmulWire::Int(blockTotal),
                              EmulWire::Int(tableTotal), bettors);
    return broad;
}

// Recounts everything from the stakes instead of adjusting totals, so withdrawals need no special
// care. A block whose stakes were all withdrawn stays listed with 0.
void ServerManager::UpdateTotalBet() {
    m_mapBlockBet.clear();
    std::int64_t total = 0;
    for (const auto& [user, stakes] : m_mapUserBet)
        for (const auto& [block, stake] : stakes) {
            m_mapBlockBet[block] += stake;
            total += stake;
        }
    m_fTotalBet = static_cast<double>(total);
    labelTotalBet.SetText(fmt::format("Bet : {}", m_fTotalBet));
}

// --- throw and settlement ---

void ServerManager::ResultDice() {
    // Only draws the faces; the overload does the rest, so drawn and given dice take the same
    // path.
    engine::Random& random = world().random();
    DiceFaces faces{};
    for (int& face : faces) face = random.Range(1, 7);
    ResultDice(faces);
}

// The winning blocks have to be known before the broadcast, which lists them, and before the
// settlement, which pays by them.
void ServerManager::ResultDice(const DiceFaces& faces) {
    m_nDices = faces;
    CalcAnswerList();
    // Changed before any push goes out, so a bet made from inside a handler is refused as outside
    // the betting time.
    m_eStatus = PlayStatusType::S_Result;
    pktBroadPlayDice dice;
    dice.nDices = {faces[0], faces[1], faces[2]};
    dice.blocks = m_AnswerBlockList;
    dice.szDiceRand = DICE_RAND;
    // One line a round, so a headless run's log shows the table's history.
    engine::Log(fmt::format("$ Dice : {0}, {1}, {2} -> {3}", faces[0], faces[1], faces[2],
                            fmt::join(m_AnswerBlockList, ",")));
    Broadcast(PacketCmd::BROAD_TIME_DICE, dice);
    // Settled after the dice broadcast, so jackpots and the player's result follow the faces that
    // caused them.
    CalcUsersPrize();
}

void ServerManager::CalcAnswerList() {
    labelStatus.SetText(fmt::format("주사위 : {}, {}, {}", m_nDices[0], m_nDices[1], m_nDices[2]));
    m_AnswerBlockList = EmulRules::CalcAnswerList(m_nDices, BlockTable());
}

// The prize is gross, with the stake not yet taken off. With 100 on a winning block that pays 3
// times and 50 on a losing one, the prize is 300; CalcUsersPrize subtracts the 150 staked for a
// net gain of 150. Each win is also offered to trySendJackpot, so calling this can broadcast.
std::int64_t ServerManager::CalcUserPrize(const std::string& id, const std::map<int, std::int64_t>& stakes) {
    std::int64_t prize = 0;
    for (const auto& [block, stake] : stakes)
        for (int winner : m_AnswerBlockList) {
            // A withdrawn stake stays in the map at 0: it wins nothing and is no big win.
            if (winner != block || stake <= 0) continue;
            const EmulBlockRow* row = FindBlock(block);
            const std::int64_t won = stake * (row ? row->nWinTimes : 0);
            prize += won;
            trySendJackpot(block, won, id);
        }
    return prize;
}

void ServerManager::CalcUsersPrize() {
    // The maps leave the round before any push goes out, so a handler that bets or buys from
    // inside a push cannot touch the loop.
    auto bets = std::move(m_mapUserBet);
    // Moving from a container does not promise to leave it empty.
    m_mapUserBet.clear();
    for (const auto& [id, stakes] : bets) {
        cUser* user = FindUser(id);
        // Stakes of a user who can no longer be found are dropped without any settlement.
        if (!user) continue;
        const std::int64_t prize = CalcUserPrize(id, stakes);
        const std::int64_t net = prize - user->nTotalBetChip;
        // The house gains what the player loses. A net of -200 adds 200 to the profit and to
        // nLostChip and takes 200 chips from the player. Winnings count against earlier losses, so
        // nLostChip can go below zero.
        AddProfitForRanker(-static_cast<float>(net));
        user->nLostChip -= net;
        user->nChip += net;
        user->nTotalBetChip = 0;
        // Every user found is settled, but only the one at szSID is sent a result.
        if (id != szSID) continue;
        WriteLostChip();
        pktUserResult result;
        result.nPrizeChip = EmulWire::Int(prize);
        result.nMyChip = EmulWire::Int(user->nChip);
        result.pRankLives = EmptyRankLives();
        Reply(PacketCmd::USER_RESULT, result);
    }
}

// Announces a win only on blocks that pay 6 times or more. The prize is that of the single block,
// not the user's whole round.
void ServerManager::trySendJackpot(int blockNo, std::int64_t prize, const std::string& name) {
    const EmulBlockRow* row = FindBlock(blockNo);
    if (!row || row->nWinTimes <= 5) return;
    pktJackpot jackpot;
    jackpot.szName = name;
    jackpot.nBlockNo = blockNo;
    jackpot.nPrizeChip = EmulWire::Int(prize);
    pktJackpotList list;
    list.pJackpots.push_back(jackpot);
    Broadcast(PacketCmd::BROAD_JACKPOTLIST, list);
}

// --- lost chips ---

void ServerManager::GiveUserLostChipGift() {
    for (auto& user : m_mapDbUser) {
        // A user who is even or ahead gets nothing and keeps the negative count, which later
        // losses have to make up first.
        if (user->nLostChip <= 0) continue;
        // The rate is a percentage: at a rate of 5, 10000 lost chips would give back 500.
        const float f = REWARD_PERCENT_LOSTCHIP * static_cast<float>(user->nLostChip) / 100.0f;
        // The profit is charged in chips, before the division below turns the amount into the unit
        // of the gift.
        AddProfitForRanker(-f);
        MakeSendNewGift(GiftType::Lost, EmulRules::SingleToInt(f / RATIO_MINE_TO_CHIP), user->szNickname);
        // Reset so that the same losses are not rewarded again at the next lotto.
        user->nLostChip = 0;
        if (user->szNickname == szSID) WriteLostChip();
    }
}
