# The one exact amount module: decimal texts read into integer units and back, and the chip
# charge's arithmetic.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/money/ChipQuote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money/Decimal.cpp
)
