target_sources(tolvane_link PRIVATE Placeholder.cpp)
