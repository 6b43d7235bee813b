target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/events/EventsPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/EventRankSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/DailyJackpotSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/WeeklyMineSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/MonthlyMentorSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/MentorRankSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/EventRanksPanel.cpp
)
