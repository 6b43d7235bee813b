add_executable(bench_table_draw ${CMAKE_CURRENT_LIST_DIR}/TableDrawBench.cpp)
target_link_libraries(bench_table_draw PRIVATE tolvane_app benchmark::benchmark tolvane_options)
add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/BareWindowLoop.cpp)
target_link_libraries(bench_bare_window PRIVATE tolvane_options SDL2::SDL2)
