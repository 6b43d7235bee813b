# The dice: the top face, one die's throw on a scripted body, the tray under real physics, and
# the history row.
tolvane_add_test(NAME test_table_dice LABEL table SOURCES
  DicePhysicsTest.cpp
  LIBS tolvane_table)
