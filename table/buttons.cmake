target_sources(tolvane_table PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LobbyManager_Buttons.cpp)
