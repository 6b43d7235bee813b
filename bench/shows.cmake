add_executable(bench_shows ${CMAKE_CURRENT_LIST_DIR}/ShowsBench.cpp)
target_link_libraries(bench_shows PRIVATE tolvane_app benchmark::benchmark tolvane_options)
