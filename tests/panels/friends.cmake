tolvane_add_test(NAME test_panels_friends LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FriendPanelTest.cpp
  LIBS tolvane_panels)
