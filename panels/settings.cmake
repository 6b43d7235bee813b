target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settings/SettingsPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/MorePanel.cpp
)
