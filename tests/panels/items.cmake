tolvane_add_test(NAME test_panels_items LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ItemPanelTest.cpp
  LIBS tolvane_panels)
