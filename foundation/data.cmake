# The player data record.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataManager_Items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataManager_Rooms.cpp
)

# The record keeps the server link's packet records, and completes the table records with their
# own helper (pktRoomInfo::InitSet), which the link library builds. Until the records build in a
# library below the foundation, the two static libraries depend on each other; CMake repeats them
# on the link line.
target_link_libraries(tolvane_foundation PUBLIC tolvane_link)
