tolvane_add_test(NAME test_panels_ranks LABEL panels SOURCES
  RankerPanelTest.cpp
  RanksPanelTest.cpp
  RankPickerTest.cpp
  LIBS tolvane_panels)
