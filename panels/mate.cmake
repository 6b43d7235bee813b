target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mate/MatePanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mate/MatePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mate/MateSlot.cpp
)
