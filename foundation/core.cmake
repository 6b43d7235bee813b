target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CoroutineUtils.cpp
)
