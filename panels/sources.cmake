target_sources(tolvane_panels PRIVATE Placeholder.cpp)
