add_executable(bench_dice ${CMAKE_CURRENT_LIST_DIR}/DiceBench.cpp)
target_link_libraries(bench_dice PRIVATE tolvane_app benchmark::benchmark tolvane_options)
