# Data tables, sound, the message layer, the screen fade and the widget add-ons.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoFade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoFadeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableManager.cpp
)
