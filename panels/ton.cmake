target_sources(tolvane_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ton/ExchangeTonPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonBalanceQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ton/TonPanels.cpp
)

# Hosts of the public TON HTTP API (the balance query): the main network for the Service build,
# the test network otherwise. The installation setting "TonApiHost" replaces them.
set(TOLVANE_TON_API_MAIN "ton-api.example" CACHE STRING "Host of the public TON HTTP API, main network")
set(TOLVANE_TON_API_TEST "testnet.ton-api.example" CACHE STRING "Host of the public TON HTTP API, test network")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ton/TonBalanceQuery.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TOLVANE_TON_API_MAIN="${TOLVANE_TON_API_MAIN}"
  TOLVANE_TON_API_TEST="${TOLVANE_TON_API_TEST}"
)
