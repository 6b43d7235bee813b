# The dice: one die under physics (the tray and the history row are listed with the round).
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DiceControl.cpp
)
