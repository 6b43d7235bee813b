#pragma once
// Registers the component kinds of the lotto and ranker shows for scene descriptions: ShowPanel,
// LottoBall, LottoGoal, LottoWinner, RankShower_List, Ranker_Slot.
void RegisterShowKinds();
