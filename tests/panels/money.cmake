find_package(ZXing REQUIRED)
tolvane_add_test(NAME test_panels_money LABEL panels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/money/QrEncodePanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money/ChargeChipPanelTest.cpp
  LIBS tolvane_panels ZXing::ZXing)
