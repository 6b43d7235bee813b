tolvane_add_test(NAME test_table_chat LABEL table SOURCES RoadMapTest.cpp ChatTest.cpp RoomListTest.cpp LIBS tolvane_table)
