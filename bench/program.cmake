# The program itself as whole processes: it needs only the built `tolvane`.
add_executable(bench_program ${CMAKE_CURRENT_LIST_DIR}/ProgramBench.cpp)
target_include_directories(bench_program PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_program PRIVATE benchmark::benchmark tolvane_options)
target_compile_definitions(bench_program PRIVATE TOLVANE_BINARY="$<TARGET_FILE:tolvane>")
add_dependencies(bench_program tolvane)
