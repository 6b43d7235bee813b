# The server link: command catalogue and the message reader (library tolvane_link).
target_sources(tolvane_link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebParser.cpp
)
