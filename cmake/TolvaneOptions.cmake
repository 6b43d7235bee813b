# Warning and sanitizer flags shared by every target of the project.
add_library(tolvane_options INTERFACE)
target_compile_options(tolvane_options INTERFACE -Wall -Wextra -Wpedantic)
if(TOLVANE_WERROR)
  target_compile_options(tolvane_options INTERFACE -Werror)
endif()
if(TOLVANE_SANITIZE)
  target_compile_options(tolvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tolvane_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(tolvane_options INTERFACE ${PROJECT_SOURCE_DIR})

# tolvane_add_test(NAME name LABEL label SOURCES ... LIBS ...)
# One GoogleTest program per subsystem folder, registered test by test with its CTest label.
function(tolvane_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tolvane_test_support GTest::gtest GTest::gmock tolvane_test_main tolvane_options)
  gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds the named subfolders that exist; each owns its own CMakeLists.txt, so the parts of a
# library can be built up folder by folder.
macro(tolvane_add_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()

# Includes the named .cmake files of this folder that exist (each adds sources to a target).
macro(tolvane_include_parts)
  foreach(part ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${part}.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${part}.cmake)
    endif()
  endforeach()
endmacro()
