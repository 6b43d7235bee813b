# The program's own table in a real window, beside a bare window loop; run in a virtual display.
add_executable(bench_window_table ${CMAKE_CURRENT_LIST_DIR}/WindowTableBench.cpp)
target_link_libraries(bench_window_table PRIVATE tolvane_app benchmark::benchmark tolvane_options)
