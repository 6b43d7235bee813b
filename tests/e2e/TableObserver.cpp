/*
 * Compares what the table shows with the emulator's books while a test plays, and gathers
 * mismatches as faults instead of stopping at the first. Checks start from two places: the message
 * handlers set up by Listen, which also count events and write the transcript, and CheckFrame,
 * which the session calls through onFrame. The two share state: the result handler raises
 * resultsReceived, from which CheckFrame works out how many results the table has applied, and the
 * room handler sets seated, which decides whether the board is compared at all. The constructor
 * hooks up only the frame checks, so without Listen the counters and the transcript of messages
 * stay empty.
 */
#include "tests/e2e/TableObserver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "emulator/ServerManager.h"
#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "link/WebSocketManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextList.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/EffectManager.h"
#include "table/LobbyManager.h"

namespace e2e {

namespace {

// An inactive or dying object cuts off its whole branch, so an active child below it is not
// counted. A shown root with one shown child and one hidden child that has three children of its
// own gives 2.
std::size_t ActiveObjects(const engine::GameObject& object) {
    if (!object.activeSelf() || object.IsDestroying()) return 0;
    std::size_t n = 1;
    for (const engine::GameObject* child : object.children())
        n += ActiveObjects(*child);
    return n;
}

// Objects and their components below an object, the inactive ones included.
std::size_t Subtree(const engine::GameObject& object) {
    // Components count as well as objects, so a component added again each round shows up as
    // growth. An object with 2 components and one child with 1 component gives 3 + 2 = 5.
    std::size_t n = 1 + object.components().size();
    for (const engine::GameObject* child : object.children())
        n += Subtree(*child);
    return n;
}

// Measures clones with Subtree, the same way the whole scene is measured, so that the bet-start
// handler can subtract one figure from the other.
std::size_t PoolObjects(const GameObjectPool* pool) {
    std::size_t n = 0;
    if (pool)
        for (const engine::GameObject* clone : pool->GetItemEnumerator())
            n += Subtree(*clone);
    return n;
}

std::string LabelText(const engine::ui::Label* label) {
    return label ? label->text() : std::string("<none>");
}

// Objects a pool keeps, in use or not.
std::size_t PoolSize(const GameObjectPool* pool) {
    return pool ? pool->GetItemEnumerator().size() : 0;
}

} // namespace

TableObserver::TableObserver(TableSession& session) : m_session(session) {
    // The lambda holds this, so the observer must stay at one address and exist whenever the
    // session runs a frame.
    m_session.onFrame = [this] { CheckFrame(); };
}

void TableObserver::Report(const std::string& kind, const std::string& detail) {
    Fault& fault = faults[kind];
    // A new kind starts with times at 0, so only its first report stores a time and detail. Three
    // reports of one kind leave the first detail and times = 3.
    if (fault.times++ == 0) fault.first = fmt::format("t={:.2f}s: {}", m_session.Now(), detail);
}

// No server and no entry for the block both read as 0, so a block that was never bet on compares
// equal to one whose stake was withdrawn.
std::int64_t TableObserver::BookStake(int blockNo) const {
    const ServerManager* server = m_session.server();
    if (!server) return 0;
    const auto& books = server->BlockBets();
    auto it = books.find(blockNo);
    return it == books.end() ? 0 : it->second;
}

void TableObserver::Listen() {
    WebParser& parser = WebSocketManager::instance()->m_Parser;
    parser.On<pktBettingAck>(PacketCmd::BETTING_BLOCK, [this](const pAck<pktBettingAck>& ack) {
        ++answers;
        // A refusal can arrive as a success whose block stake is -1, so bSuccess alone does not
        // decide. A stake of 0 is a confirmed answer: it is what remains after a withdrawal.
        if (ack.bSuccess && ack.Data && ack.Data->nMyBlockBet >= 0) {
            const pktBettingAck& bet = *ack.Data;
            confirmed[bet.nBlockNo] = bet.nMyBlockBet;
            transcript.push_back(fmt::format("bet {} -> {} (round {}, chips {})", bet.nBlockNo,
                                             bet.nMyBlockBet, bet.nMyTotalBet, bet.nMyChip));
            LobbyManager* lobby = m_session.lobby();
            // A missing lobby or block counts as a mismatch too, reported with a shown bet of -1.
            Block* block = lobby ? lobby->FindBlock(bet.nBlockNo) : nullptr;
            // Only the player bets at the emulated table: the block's total is the player's stake.
            if (!block || block->m_nMyBet != BookStake(bet.nBlockNo))
                Report("own bet differs from the books after an answer",
                       fmt::format("block {}: shown {}, books {}", bet.nBlockNo, block ? block->m_nMyBet : -1,
                                   BookStake(bet.nBlockNo)));
            if (DataManager::instance()->MY_BET_CHIP != bet.nMyTotalBet)
                Report("round total differs from the answer",
                       fmt::format("{} against {}", DataManager::instance()->MY_BET_CHIP, bet.nMyTotalBet));
        } else {
            // A refusal told only by a negative stake leaves lastRefusal with whatever Error()
            // gives for a success answer, which the all-in round expects to be empty.
            ++refusals;
            lastRefusal = std::string(ack.Error());
            transcript.push_back("refused: " + lastRefusal);
        }
        // Runs for refusals as well, since a refused bet must also leave the client's chips equal
        // to the emulator's.
        CheckChips("after a bet answer");
    });
    parser.On<pktBroadPlayBet>(PacketCmd::BROAD_TIME_BET, [this](const pAck<pktBroadPlayBet>&) {
        ++betStarts;
        // Copied now because the answers to this round's bets overwrite confirmed; the auto-bet
        // round compares the repeated stakes with this copy.
        confirmedAtBetStart = confirmed;
        transcript.push_back("bet start");
        std::size_t active = 0, all = 0, pooled = 0;
        for (const engine::GameObject* root : m_session.world().RootObjects()) {
            active += ActiveObjects(*root);
            all += Subtree(*root);
        }
        // The pools' clones are bounded on their own (CheckBounds); the rest must not grow.
        const LobbyManager* lobby = m_session.lobby();
        // The clones summed here must also lie below the root objects counted above: the sizes are
        // unsigned, and all - pooled would wrap if pooled were larger. With 500 in all and 120
        // pooled, 380 is recorded.
        if (lobby) {
            for (const auto& [no, block] : lobby->m_mapBlock)
                pooled += PoolObjects(block->m_poolChip.get());
            pooled += PoolObjects(lobby->m_UserPrize.m_poolChip.get());
        }
        if (EffectManager* effects = EffectManager::Find())
            pooled += PoolObjects(effects->chipPool()) + PoolObjects(effects->burstPool());
        counts.push_back({betStarts, active, all - pooled, lobby && lobby->m_bChipInPlaying});
    });
    parser.On<pktBroadPlayDice>(PacketCmd::BROAD_TIME_DICE, [this](const pAck<pktBroadPlayDice>& ack) {
        ++diceRounds;
        if (ack.Data)
            transcript.push_back(fmt::format("dice {} -> {}", fmt::join(ack.Data->nDices, ","),
                                             fmt::join(ack.Data->blocks, ",")));
    });
    parser.On<pktUserResult>(PacketCmd::USER_RESULT, [this](const pAck<pktUserResult>& ack) {
        ++resultsReceived;
        if (ack.Data)
            transcript.push_back(fmt::format("result {} -> {}", ack.Data->nPrizeChip, ack.Data->nMyChip));
    });
    parser.On<pktGotoRoomAck>(PacketCmd::GOTO_ROOM, [this](const pAck<pktGotoRoomAck>& ack) {
        // Turns the board comparison back on after a table change, or off if the room was refused.
        // The old stakes are dropped in either case, before the answer's own rows are read.
        seated = ack.bSuccess;
        confirmed.clear();
        if (ack.Data)
            for (const pktBlockBet& row : ack.Data->myBet)
                confirmed[row.nBlockNo] = row.nBetChip;
        transcript.push_back(fmt::format("seated ({})", ack.Data ? static_cast<int>(ack.Data->eStatus) : -1));
    });
}

void TableObserver::CheckChips(const char* when) {
    ServerManager* server = m_session.server();
    ServerManager::cUser* me = server ? server->FindUser(ServerManager::szSID) : nullptr;
    if (!me) return Report("no local player in the emulator", when);
    const std::int64_t shown = DataManager::instance()->pAsset.nChip;
    // The moment is part of the kind, so a difference after a bet answer and one after applied
    // results are kept as separate faults, each with its own first detail.
    if (shown != me->GetUsableChip())
        Report(std::string("chips differ from the emulator's ") + when,
               fmt::format("client {}, emulator {} (chips {}, staked {})", shown, me->GetUsableChip(),
                           me->nChip, me->nTotalBetChip));
}

void TableObserver::CheckBoard() {
    LobbyManager* lobby = m_session.lobby();
    ServerManager* server = m_session.server();
    if (!lobby || !server) return;
    for (const auto& [no, block] : lobby->m_mapBlock) {
        const std::int64_t books = BookStake(no);
        // From here the shown total is held against the books, then the chips against the shown
        // total, so a fault tells whether the number or the stack is off.
        if (block->m_nBlockBet != books)
            Report("a block's total differs from the books",
                   fmt::format("block {}: shown {}, books {}", no, block->m_nBlockBet, books));
        std::int64_t sum = 0;
        const auto chips = block->StackChips();
        for (engine::GameObject* chip : chips)
            if (const auto* info = chip->GetComponent<Block::StackChip>()) sum += info->m_nValue;
        // A stack at exactly kMaxStackChips may be cut short, so its sum is not compared. Below
        // that it must add up: chips of 10, 10 and 1 make 21, and a total of 22 is a fault.
        if (static_cast<int>(chips.size()) > Block::kMaxStackChips)
            Report("a stack holds more chips than a stack shows",
                   fmt::format("block {}: {}", no, chips.size()));
        else if (static_cast<int>(chips.size()) < Block::kMaxStackChips && sum != block->m_nBlockBet)
            Report("a stack's chips do not add up to the block's total",
                   fmt::format("block {}: chips {} ({} of them), total {}", no, sum, chips.size(),
                               block->m_nBlockBet));
        // A stake that is the player's alone shows once, on the own pile.
        const bool told = books > 0 && books != block->m_nMyBet;
        // With books at 30 and an own bet of 30 the caption must be empty; with an own bet of 10
        // it must show 30. Empty books also expect an empty caption.
        const std::string caption = told ? NumberText::N0(books) : std::string();
        if (LabelText(block->labelBlockBet.Get()) != caption)
            Report(
                "a block's total caption differs from the books",
                fmt::format("block {}: \"{}\", books {}", no, LabelText(block->labelBlockBet.Get()), books));
    }
    // The table total follows the bets while betting is open (the dice message carries its own);
    // so do the own piles and the round total, the player being the table's only bettor.
    if (server->eStatus() == PlayStatusType::S_Bet_Prolog) {
        for (const auto& [no, block] : lobby->m_mapBlock) {
            const bool pile = block->objBetRoot && block->objBetRoot->activeSelf();
            // The pile must be visible exactly when the bet is above 0, and a missing root counts
            // as hidden. The label is compared even while hidden, so it must read "0" on a block
            // without a bet.
            if (block->m_nMyBet != BookStake(no) || pile != (block->m_nMyBet > 0) ||
                LabelText(block->labelMyBet.Get()) != std::to_string(block->m_nMyBet))
                Report("an own pile differs from the books",
                       fmt::format("block {}: bet {}, pile {}, \"{}\", books {}", no, block->m_nMyBet, pile,
                                   LabelText(block->labelMyBet.Get()), BookStake(no)));
        }
        std::string mine = LabelText(lobby->labelMyBet.Get());
        // Group separators are removed so that "1,200" matches the plain digits of std::to_string.
        std::erase(mine, ',');
        const ServerManager::cUser* me = server->FindUser(ServerManager::szSID);
        // A missing local player is skipped here; CheckChips is the check that reports it.
        if (me && mine != std::to_string(me->nTotalBetChip))
            Report(
                "the round total differs from the books",
                fmt::format("shown \"{}\", books {}", LabelText(lobby->labelMyBet.Get()), me->nTotalBetChip));
        const std::string total = NumberText::N0(static_cast<std::int64_t>(server->TotalBet()));
        if (LabelText(lobby->labelTotalBet.Get()) != total)
            Report("the table total differs from the books",
                   fmt::format("shown \"{}\", books {}", LabelText(lobby->labelTotalBet.Get()), total));
    }
    // The chip counter shows the record, except while the prize stack is flying to it.
    if (!lobby->m_bChipInPlaying) {
        // Compares label with record only. CheckChips compares the record with the emulator, so
        // the two together tie the counter to the books.
        const std::string chips = NumberText::N0(DataManager::instance()->pAsset.nChip);
        if (LabelText(lobby->m_Top.labelMyChip.Get()) != chips)
            Report("the chip counter differs from the record",
                   fmt::format("shown \"{}\", record {}", LabelText(lobby->m_Top.labelMyChip.Get()), chips));
    }
}

// CheckFrame calls this whether or not the player is seated, so growth during a table change is
// caught too.
void TableObserver::CheckBounds() {
    LobbyManager* lobby = m_session.lobby();
    if (!lobby) return;
    for (const auto& [no, block] : lobby->m_mapBlock)
        if (PoolSize(block->m_poolChip.get()) > static_cast<std::size_t>(Block::kMaxStackChips))
            Report("a block's chip pool outgrew the largest stack",
                   fmt::format("block {}: {}", no, PoolSize(block->m_poolChip.get())));
    if (PoolSize(lobby->m_UserPrize.m_poolChip.get()) > LobbyManager::kMaxPrizeChips)
        Report("the prize chip pool outgrew the prize stack",
               std::to_string(PoolSize(lobby->m_UserPrize.m_poolChip.get())));
    if (EffectManager* effects = EffectManager::Find()) {
        // A flight lasts 0.5 s; a player tapping every other frame keeps 15 in the air.
        constexpr std::size_t kFlights = 64;
        // The limit leaves about four times the 15 flights worked out above, so only clones that
        // are not reused should reach it.
        if (PoolSize(effects->chipPool()) > kFlights || PoolSize(effects->burstPool()) > kFlights)
            Report("an effect pool keeps growing",
                   fmt::format("{} bet chips, {} bursts", PoolSize(effects->chipPool()),
                               PoolSize(effects->burstPool())));
    }
    // Hidden rows and rows being destroyed are left out, so a row on its way out does not count
    // against the limit.
    if (engine::ui::Grid* rows = lobby->m_DiceLog.gridDiceLog.Get()) {
        std::size_t shown = 0;
        for (const engine::GameObject* row : rows->gameObject().children())
            if (row->activeSelf() && !row->IsDestroying()) ++shown;
        if (shown > LobbyManager::kDiceLogRows)
            Report("the dice history keeps more than 9 rows", std::to_string(shown));
    }
    if (lobby->m_queueSentBet.size() > LobbyManager::kMaxSentBets)
        Report("the waiting bets outgrew their list", std::to_string(lobby->m_queueSentBet.size()));
    // Two may wait legitimately: a result left over from a table change is applied only at the
    // next round's release, when that round's own result has arrived as well.
    if (lobby->m_queuePendingResult.size() > 2)
        Report("results pile up", std::to_string(lobby->m_queuePendingResult.size()));
    if (ChatWindow* chat = lobby->m_ChatWindow.Get())
        for (engine::ui::TextList* list : {chat->tlBet.Get(), chat->tlAll.Get()})
            if (list && list->lines().size() > 50)
                Report("a chat list keeps every line", std::to_string(list->lines().size()));
}

void TableObserver::CheckFrame() {
    LobbyManager* lobby = m_session.lobby();
    if (!lobby) return Report("the table scene is gone", "");
    // Results are applied at the release of their round's presentation; each one applied must
    // leave the client's chips at the emulator's.
    const std::size_t pending = lobby->m_queuePendingResult.size();
    // Results are not announced when applied, so the number is derived: 5 received with 1 still
    // queued means 4 applied. If two are applied within one frame, the count rises by 2 but the
    // transcript gets one line.
    const int applied = resultsReceived - static_cast<int>(pending);
    if (applied > resultsApplied) {
        resultsApplied = applied;
        transcript.push_back(fmt::format("applied, chips {}", DataManager::instance()->pAsset.nChip));
        // A second waiting result waits for the first one's prize stack to land.
        if (pending == 0) CheckChips("after the results were applied");
    }
    CheckBounds();
    // Between leaving and the room answer the board need not match the books, so it is compared
    // only while seated.
    if (seated) CheckBoard();
}

} // namespace e2e
