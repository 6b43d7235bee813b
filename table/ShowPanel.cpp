#include "table/ShowPanel.h"

#include "platform/core/World.h"

ShowPanel* ShowPanel::Find() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<ShowPanel>(true) : nullptr;
}

void ShowPanel::Awake() {}
void ShowPanel::Update() {}
void ShowPanel::OnDestroy() {}
void ShowPanel::Open() {
    m_bLottoShown = m_bRankingShown = false;
}
void ShowPanel::Close() {
    m_bLottoShown = m_bRankingShown = false;
}
bool ShowPanel::IsOpen() const {
    return m_bLottoShown || m_bRankingShown;
}
void ShowPanel::StartLottoShow(const pktLotto_BroadAnnounce&) {
    ++m_nShowSeq;
}
void ShowPanel::StartRankingShow(const pktRanker_BroadAnnounce&) {
    ++m_nShowSeq;
}
void ShowPanel::BallOut(engine::physics2d::Collider2D&) {}
bool ShowPanel::IsLottoShown() const {
    return m_bLottoShown;
}
bool ShowPanel::IsRankingShown() const {
    return m_bRankingShown;
}
