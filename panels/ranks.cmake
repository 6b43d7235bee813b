target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RanksPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RankRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/Ranker_List.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RankerPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RankDate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/ProfitRankSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/JackpotRankSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/LottoRankSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RanksPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RanksPanel_Boards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RankPicker.cpp
)
