target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FakeSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestCert.cpp
)
