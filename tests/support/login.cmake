# The login flows scripted on the loopback game server.
target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginServer.cpp
)
