# The lotto and ranker shows: the show panel, the machine's balls and exit, the winners ticker and
# the ranker show's lists.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LottoBall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LottoGoal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LottoWinner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankShower_List.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ranker_Slot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowPanel.cpp
)
