target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mate/MatePanels.cpp
)
