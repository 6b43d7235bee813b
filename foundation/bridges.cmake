# The platform bridges: companion-app hand-off, and later the page, Telegram and TON bridges.
target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bridges/HttpManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/FullScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/PageAway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/PageCallbacks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/ScreenRotate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/TelegramPlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/UIInputWebGL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/WebGLPlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridges/WebGLPromptInput.cpp
)

# The game's client identifier at the companion wallet service: a lower-case GUID.
set(TOLVANE_COMPANION_CLIENT_ID "00000000-0000-0000-0000-000000000000" CACHE STRING
  "Client identifier of the game at the companion wallet service")
string(REPEAT "[0-9a-f]" 4 _hex4)
if(NOT TOLVANE_COMPANION_CLIENT_ID MATCHES "^${_hex4}${_hex4}-${_hex4}-${_hex4}-${_hex4}-${_hex4}${_hex4}${_hex4}$")
  message(FATAL_ERROR "TOLVANE_COMPANION_CLIENT_ID must be a lower-case GUID (8-4-4-4-12), not '${TOLVANE_COMPANION_CLIENT_ID}'")
endif()
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/bridges/HttpManager.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TOLVANE_COMPANION_CLIENT_ID="${TOLVANE_COMPANION_CLIENT_ID}"
)
