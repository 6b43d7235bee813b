tolvane_add_test(NAME test_panels_mate LABEL panels SOURCES
  mate/MatePanelTest.cpp
  LIBS tolvane_panels)
