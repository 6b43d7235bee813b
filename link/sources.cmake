# The server link: command catalogue, the message reader and the connection manager (library
# tolvane_link).
target_sources(tolvane_link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Login.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Lotto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Ranks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Mate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Social.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Exchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Admin.cpp
)
