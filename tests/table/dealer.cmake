tolvane_add_test(NAME test_table_dealer LABEL table SOURCES
  DealerTest.cpp
  LIBS tolvane_table)
