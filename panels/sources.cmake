target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PanelKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/InFlightGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/Pager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/RoleGate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/RowText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/StoredTab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/TabbedPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/UtcDate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit/WindowPanel.cpp
)
