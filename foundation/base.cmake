# Environment, build constants, preferences, settings and the shared utilities.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CMarshal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Define.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameObjectPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Global.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticUtil.cpp
)

# Hosts of the play page and of the companion service; the game server hosts and the server
# choice are set in the top CMakeLists.txt.
set(TOLVANE_HOST_LANDING_SERVICE "play.tolvane.example" CACHE STRING "Play page host of the Service build")
set(TOLVANE_HOST_LANDING_TEST "play-test.tolvane.example" CACHE STRING "Play page host of the Test build (port 15010 is added)")
set(TOLVANE_HOST_WALLET "wallet.ostrela.example" CACHE STRING "Web host of the companion wallet service")

if(NOT TOLVANE_SERVER MATCHES "^(Service|Test|Local)$")
  message(FATAL_ERROR "TOLVANE_SERVER must be Service, Test or Local, not '${TOLVANE_SERVER}'")
endif()
# The development server is reached without TLS, so it must be on this machine.
if(NOT TOLVANE_HOST_LOCAL MATCHES "^(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])$")
  message(FATAL_ERROR "TOLVANE_HOST_LOCAL must be a loopback address without a port, not '${TOLVANE_HOST_LOCAL}'")
endif()

set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/Global.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TOLVANE_SERVER_CHOICE=${TOLVANE_SERVER}
  TOLVANE_HOST_SERVICE="${TOLVANE_HOST_SERVICE}"
  TOLVANE_HOST_TEST="${TOLVANE_HOST_TEST}"
  TOLVANE_HOST_LOCAL="${TOLVANE_HOST_LOCAL}"
  TOLVANE_HOST_LANDING_SERVICE="${TOLVANE_HOST_LANDING_SERVICE}"
  TOLVANE_HOST_LANDING_TEST="${TOLVANE_HOST_LANDING_TEST}"
  TOLVANE_HOST_WALLET="${TOLVANE_HOST_WALLET}"
)
