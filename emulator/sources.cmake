target_sources(tolvane_emulator PRIVATE Placeholder.cpp)
