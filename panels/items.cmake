target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/items/ItemsPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/items/ItemSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/items/ItemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/items/ItemPanel.cpp
)
