target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/admin/AdminPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/admin/AdminPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/admin/AdminAssetRankPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/admin/AssetRankSlot.cpp
)
