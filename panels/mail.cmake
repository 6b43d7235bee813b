target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mail/MailPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail/GiftPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail/GiftSlot.cpp
)
