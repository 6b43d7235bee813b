# The table scene (library tolvane_table): the controller LobbyManager told by concern, the panel
# base, the chat window and the table's component kinds. Each owner lists its files here.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChatWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmulPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyManager_Hub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelStack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TablePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChipMove.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Chip_PositionSeeker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DigitalPrize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectManager.cpp
)
# Betting blocks and the controller's bet routing.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyManager_Bets.cpp
)
# The round: its half of the controller, the prize chips' split, the history row, the tray and
# dealer stand-ins.
target_sources(tolvane_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChipSplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealerControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiceLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DicePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyManager_Round.cpp
)
