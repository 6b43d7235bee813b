# The table scene's side of the server link, recorded.
target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordingTable.cpp
)
