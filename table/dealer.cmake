# The dealers: the control the table calls, the two characters, their trigger table, the
# animation controller they play and the effect tracker.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Dealer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealerAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealerKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealerTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GunEffectTracker.cpp
)
