add_executable(bench_emulator ${CMAKE_CURRENT_LIST_DIR}/EmulatorBench.cpp)
target_link_libraries(bench_emulator PRIVATE tolvane_emulator benchmark::benchmark tolvane_options)
