# The dice: the top face, one die's throw on a scripted body, the tray's reading of the server's
# text, the tray under real physics, and the history row.
tolvane_add_test(NAME test_table_dice LABEL table SOURCES
  DiceTopValueTest.cpp
  DiceControlTest.cpp
  DiceTrayTest.cpp
  DicePhysicsTest.cpp
  LIBS tolvane_table)
