target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/friends/FriendsPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/FriendSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/SendChipSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/FriendPanel.cpp
)
