target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/jackpot/JackpotPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jackpot/JackpotPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jackpot/LuckyBag.cpp
)
