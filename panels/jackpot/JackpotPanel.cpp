/*
 * Shows queued lucky results and jackpots one at a time in a shared pop-up. The Add methods only
 * append; Update closes the entry on show or takes the next, and ShowLucky or ShowJackpot fills
 * the labels, sets the start time and duration and then activates objRoot. That object's activity
 * is the open state, since IsOpen reads it and Update takes nothing from the queues while it
 * holds.
 */
#include "panels/jackpot/JackpotPanel.h"

#include <algorithm>
#include <string>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/SoundManager.h"
#include "foundation/TableManager.h"
#include "panels/kit/RowText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Markup.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using namespace table_refs;

namespace {

// The current table's record, or null while the player has none (between tables).
const pktRoomInfo* CurrentRoomInfo() {
    // Null for an id below zero or past the list, and for an entry without a record. The pointer
    // leads into DataManager's list, so it is fetched anew for each use and not stored.
    const DataManager& data = *DataManager::instance();
    const int id = Global::instance()->ROOM_ID;
    if (id < 0 || static_cast<std::size_t>(id) >= data.m_pRoomList.size()) return nullptr;
    const auto& info = data.m_pRoomList[static_cast<std::size_t>(id)].pInfo;
    return info ? &*info : nullptr;
}

engine::Handle<engine::ui::Label> LabelBelow(engine::GameObject& row, const char* name) {
    engine::GameObject* object = row.Find(name);
    return engine::Handle<engine::ui::Label>(object ? object->GetComponent<engine::ui::Label>() : nullptr);
}

} // namespace

engine::ComponentKind JackpotPanel::Kind() {
    return engine::ComponentKind::Of<JackpotPanel>("JackpotPanel")
        .Link("objRoot", &JackpotPanel::objRoot)
        .Link("transScaleRoot", &JackpotPanel::transScaleRoot)
        .Link("sprBg", &JackpotPanel::sprBg)
        .Link("labelName", &JackpotPanel::labelName)
        .Link("labelBlock", &JackpotPanel::labelBlock)
        .Link("labelPrize", &JackpotPanel::labelPrize)
        .Link("objBigEffect", &JackpotPanel::objBigEffect)
        .Link("objJackRoot", &JackpotPanel::objJackRoot)
        .Link("objLuckyRoot", &JackpotPanel::objLuckyRoot)
        .Link("objLuckyRows", &JackpotPanel::objLuckyRows);
}

void JackpotPanel::Awake() {
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->m_JackpotPanel.Set(this);
    // m_Luckys follows the order of the children, and ShowLucky puts winner i into row i.
    if (engine::GameObject* rows = objLuckyRows.Get())
        for (engine::GameObject* row : rows->children())
            m_Luckys.push_back(
                {LabelBelow(*row, "Rank"), LabelBelow(*row, "Name"), LabelBelow(*row, "Prize")});
}

void JackpotPanel::Start() {
    if (engine::ui::UISystem* ui = engine::ui::UISystem::Find(world())) uiCamera = ui->renderer();
}

float JackpotPanel::RealNow() const {
    return static_cast<float>(world().clock().realtimeSinceStartup());
}

// --- queues ---

void JackpotPanel::AddJackpot(const pktJackpot& pkt) {
    m_QueueJackpot.push_back(pkt);
}

void JackpotPanel::AddLuckyResult(const pktLucky_BroadResult& pkt) {
    m_QueueLucky.push_back(pkt);
}

void JackpotPanel::Close() {
    Show(objRoot, false);
}

bool JackpotPanel::IsOpen() const {
    const engine::GameObject* root = objRoot.Get();
    return root && root->activeInHierarchy();
}

// --- the frame ---

void JackpotPanel::Update() {
    if (IsOpen()) {
        // Closing uses up this frame's turn, so the next entry appears in a later Update at the
        // earliest.
        if (RealNow() > m_fShowStartTime + m_fShowTime) Close();
        return;
    }
    if (!m_QueueLucky.empty()) {
        // Moved out first, because pop_front destroys the element at the front.
        const pktLucky_BroadResult pkt = std::move(m_QueueLucky.front());
        m_QueueLucky.pop_front();
        ShowLucky(pkt);
        return;
    }
    if (m_QueueJackpot.empty()) return;
    // A big win is sized against the table it was won at: it waits while the player has none.
    const pktRoomInfo* room = CurrentRoomInfo();
    // Returns before the pop, so the entry stays queued. Lucky results are handled above and still
    // show meanwhile.
    if (!room) return;
    const pktJackpot pkt = std::move(m_QueueJackpot.front());
    m_QueueJackpot.pop_front();
    ShowJackpot(pkt, *room);
}

void JackpotPanel::ShowLucky(const pktLucky_BroadResult& pkt) {
    const std::size_t winners = pkt.pUsers.size();
    // Runs over the rows, not the winners: with 3 rows and 2 winners the third row shows rank 3
    // with no name or prize, and winners beyond the last row are not shown.
    for (std::size_t i = 0; i < m_Luckys.size(); ++i) {
        const cLucky& row = m_Luckys[i];
        if (i < winners) {
            const pktLucky_User& user = pkt.pUsers[i];
            SetText(row.labelRank, std::to_string(user.nRank));
            // A player's name may contain markup characters; escaped, they show as plain text.
            SetText(row.labelName, engine::ui::EscapeMarkup(user.szName));
            SetText(row.labelPrize, RowText::N0(user.nPrizeMine));
        } else {
            SetText(row.labelRank, std::to_string(i + 1));
            SetText(row.labelName, "");
            SetText(row.labelPrize, "");
        }
    }
    m_fShowTime = kLuckySeconds;
    m_fShowStartTime = RealNow();
    Show(objLuckyRoot, true);
    Show(objJackRoot, false);
    // The root comes last, once texts, times and layout are set for this entry.
    Show(objRoot, true);
}

void JackpotPanel::ShowJackpot(const pktJackpot& pkt, const pktRoomInfo& room) {
    SetText(labelName, engine::ui::EscapeMarkup(pkt.szName));
    SetText(labelBlock, TableManager::instance()->GetTbBlockExp(pkt.nBlockNo));
    SetText(labelPrize, RowText::N0(pkt.nPrizeChip));
    // With a largest chip of 5,000 the effect starts at a prize of 50,000. The 64-bit factor keeps
    // the product from overflowing.
    Show(objBigEffect, std::int64_t{pkt.nPrizeChip} >= kBigEffectTimes * room.nMaxChip);

    // A prize of 1,250,000 has 7 digits; against a 4-digit largest chip d is 3, which gives scale
    // 1.0, 6 seconds on show and the sound.
    const int d = DigitsOver(pkt.nPrizeChip, room.nMaxChipLen());
    const float s = ContentScale(d);
    if (engine::GameObject* scale = transScaleRoot.Get()) scale->transform.localScale = {s, s, s};
    m_fShowTime = ShowSeconds(d);
    m_fShowStartTime = RealNow();
    if (RingsSound(d)) SoundManager::instance()->PlayEffect(eSound::JACKPOT);

    Place();
    Show(objJackRoot, true);
    Show(objLuckyRoot, false);
    Show(objRoot, true);
}

void JackpotPanel::Place() {
    // Looks again in case Start found no UI system.
    if (!uiCamera)
        if (engine::ui::UISystem* ui = engine::ui::UISystem::Find(world())) uiCamera = ui->renderer();
    // Without a camera the pop-up keeps its previous place.
    engine::GameObject* root = objRoot.Get();
    if (!uiCamera || !root) return;
    const engine::ui::Sprite* bg = sprBg.Get();
    root->transform.localPosition.y = PlaceY(static_cast<float>(uiCamera->outputHeight()),
                                             root->transform.localScale.y, bg ? bg->height : 0.0f);
}

// --- sizing ---

int JackpotPanel::DigitsOver(std::int64_t nPrizeChip, int nMaxChipLen) {
    return static_cast<int>(std::to_string(nPrizeChip).size()) - nMaxChipLen;
}

// Each digit is worth a tenth: d = 3 gives 1.0 and d = 5 gives 1.2. The limits are reached at d =
// 8 and d = -4.
float JackpotPanel::ContentScale(int d) {
    // Written as the single-precision form the sizes were tuned with.
    const float s = (3.0f - static_cast<float>(d)) / -10.0f + 1.0f;
    return std::clamp(s, 0.3f, 1.5f);
}

// d = 4 stays 7 seconds; from d = 0 down the minimum of 3 applies.
float JackpotPanel::ShowSeconds(int d) {
    return std::max(static_cast<float>(d + 3), kMinJackpotSeconds);
}

// Half the space left above 600 is added to 600. A camera height of 1920, scale 1 and background
// 200 leave 960 - 600 - 200 = 160, so 680. At height 1080 the rest is negative, counts as 0 and
// gives 600, the lowest result.
float JackpotPanel::PlaceY(float cameraHeight, float scaleY, float bgHeight) {
    return std::max((cameraHeight * 0.5f - 600.0f - scaleY * bgHeight) * 0.5f, 0.0f) + 600.0f;
}
