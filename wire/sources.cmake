# The record framework, the packet records and the log redaction (library tolvane_wire).
target_sources(tolvane_wire PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Redact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packets/LottoPackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packets/RoomPackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packets/RoundPackets.cpp
)
