// The controller's life cycle: the creation step (the scene references, a direct start of the
// table scene with the emulator or the operator login, the first state of the view), the start
// step (music, felt, the block map, the first room entry), and the panel stack's frame point.
#include "table/LobbyManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "emulator/ServerManager.h"
#include "foundation/DataManager.h"
#include "foundation/Define.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/NoticePanel.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/SoundManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/DealerControl.h"
#include "table/DicePanel.h"
#include "table/DigitalPrize.h"
#include "table/SceneRefs.h"

using namespace table_refs;

// --- creation ---

void LobbyManager::Awake() {
    MonoSingleton<LobbyManager>::Awake();
    RegisterShellHook<TableHub>(this);
    RegisterShellHook<TableRound>(this);
    RegisterShellHook<TableBets>(this);
    RegisterShellHook<TableShows>(this);
    BindScene();
    BindButtons();

    if (Global::instance()->tryInitLoad()) DirectStart();
    // The emulator answers only a table scene that was the first scene loaded with it on; at a
    // table reached otherwise its object (and its operator panel) has no place.
    if (!Global::instance()->IS_EMUL_SERVER)
        if (ServerManager* server = m_Admin.m_EmulServer.Get()) server->gameObject().SetActive(false);

    if (MsgBox* box = MsgBox::Find(); box && box->IsActiveMsg() && !box->IS_FATAL()) box->HideMsg();
    for (PanelSlot* panel : {&m_ShowPanel, &m_LottoPanel, &m_GiftPanel, &m_RoomPanel, &m_ItemPanel})
        if (panel->IsOpen()) panel->Get()->Close();
    if (auto* label = labelMyBet.Get()) label->SetText("0");
    if (auto* label = m_Top.labelUserCnt.Get()) label->SetText("0/0");
    UpdateDayTime();
    ShowOf(m_Lotto.labelMyPaper, false);
    UpdateAmount(0);
    ShowPushMarks();

    if (auto* toggle = tgAutoBet.Get()) {
        toggle->Set(PlayerPrefsManager::AUTO_BET(), false);
        toggle->onChange.Add([self = engine::Handle<LobbyManager>(this)](engine::ui::Toggle&, bool) {
            if (LobbyManager* me = self.Get()) me->OnToggleAutoBet();
        });
    }
    m_tgChipUnitList.clear();
    if (auto* grid = gridChipUnit.Get()) {
        for (engine::GameObject* child : grid->gameObject().children()) {
            auto* toggle = child->GetComponent<engine::ui::Toggle>();
            if (!toggle) continue;
            m_tgChipUnitList.emplace_back(toggle);
            // Only a player's click picks the unit; the table set-up switches toggles by code.
            toggle->onChange.Add(
                [self = engine::Handle<LobbyManager>(this)](engine::ui::Toggle& t, bool byUser) {
                    LobbyManager* me = self.Get();
                    if (me && byUser && t.value()) me->OnClickBetChipUnit(t.gameObject());
                });
        }
    }
}

// The scene references, by their paths below the controller's object (see assets/Scenes/Lobby).
void LobbyManager::BindScene() {
    using namespace engine::ui;
    // Paths are spelled from the controller's object downwards, so renaming or moving an object in
    // the scene requires the same change here. The handles are filled once, at creation, and their
    // users check them for null.
    engine::GameObject& root = gameObject();
    m_Top.labelNickname = ComponentAt<Label>(root, "Top/Left/Nickname");
    m_Top.labelMyChip = ComponentAt<Label>(root, "Top/Left/Chip/Amount");
    m_Top.labelMine = ComponentAt<Label>(root, "Top/Left/Mine/Amount");
    m_Top.objLoginBtn = ObjectAt(root, "Top/Left/LoginBtn");
    m_Top.twSlideLeft = ComponentAt<TweenPosition>(root, "Top/Left");
    m_Top.twSlideRight = ComponentAt<TweenPosition>(root, "Top/Right");
    m_Top.objGiftIcon = ObjectAt(root, "Top/Right/Gift/Icon");
    m_Top.labelGiftCnt = ComponentAt<Label>(root, "Top/Right/Gift/Count");
    m_Top.labelUserCnt = ComponentAt<Label>(root, "Top/Right/UserCnt");
    labelRoomNo = ComponentAt<Label>(root, "Top/Right/RoomNo");
    m_Lotto.labelMyPaper = ComponentAt<Label>(root, "Top/Right/Ticket/Count");
    m_PushMark.objExchange = ObjectAt(root, "Top/Left/Chip/Exchange");

    m_Lotto.pPrize = ComponentAt<DigitalPrize>(root, "Corners/Lotto/Prize");
    m_Lotto.labelRemainTime = ComponentAt<Label>(root, "Corners/Lotto/Time");
    m_Lotto.sprEdge = ComponentAt<Sprite>(root, "Corners/Lotto/Prize/Edge");
    m_Lotto.pWinner = ObjectAt(root, "Corners/Lotto/Winner");
    m_PushMark.objLotto = ObjectAt(root, "Corners/Lotto/Push");
    m_Ranker.pPrize = ComponentAt<DigitalPrize>(root, "Corners/Ranker/Prize");
    m_Ranker.labelRemainTime = ComponentAt<Label>(root, "Corners/Ranker/Time");
    // The label and its pulse tween sit on the same object, so both handles use one path.
    m_Ranker.labelLive = ComponentAt<Label>(root, "Corners/Ranker/Live");
    m_Ranker.twLive = ComponentAt<TweenScale>(root, "Corners/Ranker/Live");
    m_Ranker.objAutoResetMark = ObjectAt(root, "Corners/Ranker/AutoReset");
    m_PushMark.objRanking = ObjectAt(root, "Corners/Ranker/Push");
    labelInform = ComponentAt<Label>(root, "Inform");
    m_Mision.objRoot = ObjectAt(root, "Mission");
    m_Mision.sprGuage = ComponentAt<Sprite>(root, "Mission/Gauge");
    m_Mision.objComplete = ObjectAt(root, "Mission/Complete");

    sprDayTime = ComponentAt<Sprite>(root, "Upper/DayTime");
    objDayTimeEffct4 = ObjectAt(root, "Upper/DayTimeFx4");
    objDiceRender = ObjectAt(root, "Upper/DiceRoot/Render");
    transDelaerDummy = ObjectAt(root, "Upper/DiceRoot/Dealer");
    m_DicePanel = ComponentAt<DicePanel>(root, "Upper/DiceRoot");
    m_DealerControl = ComponentAt<DealerControl>(root, "Upper/DiceRoot/Dealer");
    objDropSpotLight = ObjectAt(root, "Upper/SpotLight");
    objWaitPanel = ObjectAt(root, "Upper/WaitPanel");
    labelWaitMsg = ComponentAt<Label>(root, "Upper/WaitPanel/Text");
    objEmotion2Effect = ObjectAt(root, "Upper/Emotion2Effect");
    // The round's own objects are bound separately, and only when the scene has a "RoundHud".
    if (engine::GameObject* hud = ObjectAt(root, "RoundHud")) BindRoundHud(*hud);

    objTableBg_Green = ObjectAt(root, "Board/Felt_Green");
    objTableBg_Blue = ObjectAt(root, "Board/Felt_Blue");
    transBlock = ObjectAt(root, "Board/Blocks");
    twBlockClean = ComponentAt<TweenAlpha>(root, "Board/ChipFade");
    objMateBlock = ObjectAt(root, "Board/MateBlock");

    gridChipUnit = ComponentAt<Grid>(root, "Bottom/ChipUnits");
    tgAutoBet = ComponentAt<Toggle>(root, "Bottom/AutoBet");
    labelMyBet = ComponentAt<Label>(root, "Bottom/MyBet/Amount");
    labelTotalBet = ComponentAt<Label>(root, "Bottom/TotalBet/Amount");
    transMyDummy = ObjectAt(root, "Bottom/MyDummy");
    m_ChatWindow = ComponentAt<ChatWindow>(root, "Bottom/Chat");
    m_PushMark.objMore = ObjectAt(root, "Bottom/More/Push");
    m_BtnLimit.objAdminAssetRank = ObjectAt(root, "Bottom/AssetRank");
    // The listener holds a handle to the controller, so a click that outlives it does nothing.
    if (auto* clear = ComponentAt<Button>(root, "Bottom/ClearAll").Get())
        clear->onClick.Add([self = engine::Handle<LobbyManager>(this)] {
            if (LobbyManager* me = self.Get()) me->OnClickAllBetClear();
        });

    m_Admin.m_EmulServer = ComponentAt<ServerManager>(root, "EmulServer");
}

// A direct start of the table scene: the player is the operator, and either the emulator in the
// scene answers the table or the operator login goes to the build's server.
void LobbyManager::DirectStart() {
    // Sets up the player record first, then chooses who answers the table. The emulator's branch
    // attaches it to the link in place of a server; the other opens a real connection.
    Global::LOBBY_START = true;
    Define::SetResolution();
    DataManager& data = *DataManager::instance();
    data.IS_GUEST = false;
    const std::string account = data.GetAdminAccount();
    // Keeps the part of the account before '@'. Without one, find returns npos and substr keeps
    // the whole text.
    data.USER_NICKNAME = account.substr(0, account.find('@'));
    if (auto* label = m_Ranker.labelLive.Get()) label->SetText("-");
    ServerManager* server = m_Admin.m_EmulServer.Get();
    Global& global = *Global::instance();
    // An emulator that is present but inactive does not count, so switching its object off in the
    // scene selects the real server. Start reads this flag later to choose its login path.
    global.IS_EMUL_SERVER = server && server->gameObject().activeInHierarchy();
    WebSocketManager& link = *WebSocketManager::instance();
    if (global.IS_EMUL_SERVER) {
        // Replaces the name taken from the account, so the player goes by the emulator's own id.
        data.USER_NICKNAME = ServerManager::szSID;
        link.SetSocketOn();
        server->AttachToLink();
        // Gives the emulator the way into a table: it calls back here, and GotoRoom makes the
        // request. The handle keeps a late call from reaching a destroyed controller.
        server->SetRoomEntry([self = engine::Handle<LobbyManager>(this)] {
            if (LobbyManager* me = self.Get()) me->GotoRoom();
        });
        engine::Log("> Table : emulated server");
    } else {
        CommonManager::instance()->Connect(CommonManager::CONNECT_FROM_LOBBY);
    }
}

// The marks on the panel buttons, unless their push was stored as disabled.
void LobbyManager::ShowPushMarks() {
    // Each mark is the negation of its stored flag: a push stored as disabled hides the mark,
    // otherwise it shows.
    Show(m_PushMark.objMore, !PlayerPrefsManager::IsPushDisable(PushType::More));
    Show(m_PushMark.objLotto, !PlayerPrefsManager::IsPushDisable(PushType::Lotto));
    Show(m_PushMark.objRanking, !PlayerPrefsManager::IsPushDisable(PushType::Ranker));
    // The exchange mark needs a second condition: a guest does not see it even when its push is
    // still enabled.
    Show(m_PushMark.objExchange,
         !PlayerPrefsManager::IsPushDisable(PushType::Exchange) && !DataManager::instance()->IS_GUEST);
}

// --- start ---

void LobbyManager::Start() {
    // Everything a room entry relies on is prepared before the entry is requested further down,
    // because an answer may arrive before GotoRoom returns.
    SoundManager::instance()->PlayBgm("Lobby");
    const bool green = PlayerPrefsManager::IS_TABLE_COLOR();
    // One stored setting drives both felts in opposite directions, so they are not both shown or
    // both hidden.
    Show(objTableBg_Green, green);
    Show(objTableBg_Blue, !green);
    SetPrizeFlightTarget();
    // Must precede the room entry: bets are routed to the blocks by number through this map.
    BuildBlockMap();
    // Raised only once the block map stands; OnDestroy lowers it again.
    WebSocketManager::instance()->IS_READY_LOBBY = true;
    m_eStatus = PlayStatusType::T_Ready;
    if (auto* label = m_Top.labelNickname.Get()) label->SetText("Guest");
    // Read before the first room entry: the emulator answers inside the request, and the room's
    // chip list then decides the unit.
    m_nBetChipUnit = PlayerPrefsManager::CHIP_UNIT();

    CommonManager& shell = *CommonManager::instance();
    // Three cases. Arriving from another scene, the table is entered at once. With the emulator,
    // only the login is sent. Otherwise nothing is requested here, as a direct start to the real
    // server has already called Connect.
    if (!shell.IsFromSelfScene()) {
        UpdateRankerLive();
        GotoRoom();
    } else if (Global::instance()->IS_EMUL_SERVER) {
        // The operator login, which the emulator leaves unanswered; the panel's connect switch
        // logs in and enters the table.
        WebSocketManager::instance()->Login_Token();
    }
    UpdateInform();
}

void LobbyManager::BuildBlockMap() {
    // The map holds plain pointers into the scene and does not own the blocks, so it is emptied
    // before anything else and stays empty when the block parent is missing or inactive.
    m_mapBlock.clear();
    engine::GameObject* parent = transBlock.Get();
    if (!parent || !parent->activeInHierarchy()) return;
    for (Block* block : parent->GetComponentsInChildren<Block>()) {
        // A disabled block is left out and cannot be found by its number; enabling it later does
        // not add it, since the map is built only at the start.
        if (!block->isActiveAndEnabled()) continue;
        // The first block with a number wins: if two carry 5, the second is logged and skipped, so
        // bets on 5 go to a single block.
        if (m_mapBlock.contains(block->m_nBlockNo)) {
            engine::LogWarning(
                fmt::format("# LobbyManager : a second block {0} is skipped", block->m_nBlockNo));
            continue;
        }
        m_mapBlock.insert_or_assign(block->m_nBlockNo, block);
    }
}

// --- frame point and end ---

void LobbyManager::LateUpdate() {
    // OpenPanel and ClosePanel only queue their requests; they take effect here, after the frame's
    // Update calls, so a panel does not change in the middle of another component's step.
    m_PanelStack.Apply();
}

void LobbyManager::OnDestroy() {
    // Uses Find and checks for null, because at shutdown the link may already be gone.
    if (WebSocketManager* link = WebSocketManager::Find()) link->IS_READY_LOBBY = false;
}

void LobbyManager::SetMyChip(std::int64_t nChip) {
    // Raised on every call, even when the amount is unchanged. A waiting result remembers the
    // number it arrived with, so a chip update made since then can be noticed.
    ++m_nMyChipSeq;
    // The record stores an int while the wire amount has 64 bits. Clamping pins an amount beyond
    // the range to its end, so 3,000,000,000 becomes 2,147,483,647 and does not wrap to a negative
    // number.
    DataManager::instance()->pAsset.nChip = static_cast<int>(
        std::clamp<std::int64_t>(nChip, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Called after the record is written, as the top bar shows the chips from there.
    UpdateAsset();
}
