# The TON Connect bridge and the TON codec (addresses, nano amounts, comment cells).
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonAmount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonEncoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonManager.cpp
)
