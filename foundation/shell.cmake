# The application shell: scenes, connection and login completion, reconnect loop, back key,
# curtain and operator overlay.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommonManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonManager_Overlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FoundationKinds.cpp
)
