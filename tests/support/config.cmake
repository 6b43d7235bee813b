# The remote configuration on loopback.
target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigServer.cpp
)
