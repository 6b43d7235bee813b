target_sources(tolvane_emulator PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EmulRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmulWire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmulRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerManager_Gift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerManager_Lotto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerManager_Ranker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerManager_Round.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerManager_Routing.cpp
)
