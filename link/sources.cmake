# The server link: record framework, packet records, command catalogue and the message reader.
target_sources(tolvane_link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Redact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packets/LottoPackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packets/RoomPackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packets/RoundPackets.cpp
)
