tolvane_add_test(NAME test_panels_settings LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MorePanelTest.cpp
  LIBS tolvane_panels)
