tolvane_add_test(NAME test_table_shows LABEL table SOURCES ShowsTest.cpp ShowMachineTest.cpp LIBS tolvane_table)
