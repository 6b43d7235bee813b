target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lotto/LottoPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lotto/LottoPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lotto/LottoPanel_Buy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lotto/LottoPanel_Lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lotto/LottoHistorySlot.cpp
)
