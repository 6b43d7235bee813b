# The server link: record framework, packet records, command catalogue and the message reader.
target_sources(tolvane_link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Record.cpp
)
