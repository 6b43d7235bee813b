#include "table/LobbyManager.h"

void LobbyManager::GotoRoom() {}
void LobbyManager::OnGotoRoom(const pktGotoRoomAck&) {}
void LobbyManager::SetChipUnits(const std::vector<int>&) {}
void LobbyManager::OnClickBetChipUnit(engine::GameObject&) {}
void LobbyManager::OnToggleAutoBet() {}
void LobbyManager::RoomInOut(bool, bool) {}
void LobbyManager::LeaveRoom(bool) {}
void LobbyManager::UpdateAsset() {}
void LobbyManager::UpdateGiftNew(bool) {}
void LobbyManager::OnGiftReceived(int) {}
void LobbyManager::UpdateLottoInfo() {}
void LobbyManager::UpdateInform() {}
void LobbyManager::UpdateRankerLive() {}
bool LobbyManager::ResetRankerData(int) {
    return true;
}
void LobbyManager::JobRankerLive() {}
void LobbyManager::tryUpdateDailyMission() {}
void LobbyManager::OnMissionDaily(const pktMissionDaily& pkt) {
    m_pktDailyMission = pkt;
}
void LobbyManager::SlideTop(bool) {}
void LobbyManager::UpdateDayTime() {}
bool LobbyManager::DoEscape() {
    return false;
}
void LobbyManager::RefreshItems() {}
int LobbyManager::DayTimeOf(int) {
    return 4;
}
std::string LobbyManager::RewriteNoticeTime(const std::string& notice, long) {
    return notice;
}
