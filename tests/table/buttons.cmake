tolvane_add_test(NAME test_table_buttons LABEL table SOURCES ButtonsTest.cpp LIBS tolvane_table)
