tolvane_add_test(NAME test_panels_ton LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TonBalanceQueryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TonExchangePanelTest.cpp
  LIBS tolvane_panels)
