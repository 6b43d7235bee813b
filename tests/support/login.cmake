# The login flows scripted on the loopback game server.
target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginServer.cpp
)
# The table side of the game server, for whole-program runs.
target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TableServer.cpp
)
