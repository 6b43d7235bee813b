# The server link: command catalogue, the message reader and the connection manager (library
# tolvane_link).
target_sources(tolvane_link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Callbacks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Login.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSocketManager_Table.cpp
)
