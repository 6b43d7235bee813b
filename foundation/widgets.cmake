# Data tables, sound, the message layer, the screen fade and the widget add-ons.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoFade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoFadeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/LabelWithShadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/RadioButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/TabControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/TweenFill_U2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/TweenReset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/TweenResetPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/UISpriteFillEdgeTracker.cpp
)
