target_sources(tolvane_table PRIVATE Placeholder.cpp)
