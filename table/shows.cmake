# The lotto and ranker shows: the show panel, the machine's balls and exit, the winners ticker and
# the ranker show's lists.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LottoBall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowPanel.cpp
)
