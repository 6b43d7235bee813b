tolvane_add_test(NAME test_panels_lotto LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LottoPanelTest.cpp
  LIBS tolvane_panels)
