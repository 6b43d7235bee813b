# The player data record.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataManager_Items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataManager_Rooms.cpp
)

# The record keeps the server link's packet records, which build in the library below.
target_link_libraries(tolvane_foundation PUBLIC tolvane_wire)
