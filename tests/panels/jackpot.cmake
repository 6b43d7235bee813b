tolvane_add_test(NAME test_panels_jackpot LABEL panels SOURCES
  jackpot/JackpotPanelTest.cpp
  jackpot/LuckyBagTest.cpp
  LIBS tolvane_panels)
