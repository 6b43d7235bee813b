# Environment, build constants, preferences, settings and the shared utilities.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticUtil.cpp
)
