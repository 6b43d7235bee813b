tolvane_add_test(NAME test_platform_bodies2d LABEL platform SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Bodies2DTest.cpp
  LIBS tolvane_platform)
