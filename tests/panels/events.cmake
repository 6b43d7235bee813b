tolvane_add_test(NAME test_panels_events LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventRanksPanelTest.cpp
  LIBS tolvane_panels)
