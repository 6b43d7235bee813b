# The chat with its emoticons, and the room list with its road maps.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EmoticonBoard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmoticonSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UseChatItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomDot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomPanel.cpp
)
