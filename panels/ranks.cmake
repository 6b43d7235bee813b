target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RanksPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RankRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/Ranker_List.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranks/RankerPanel.cpp
)
