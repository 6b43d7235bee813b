target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/money/ChargeChipPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money/MoneyPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money/QrEncodePanel.cpp
)
