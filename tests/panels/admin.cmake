tolvane_add_test(NAME test_panels_admin LABEL panels SOURCES
  OperatorToolsTest.cpp
  LIBS tolvane_panels)
