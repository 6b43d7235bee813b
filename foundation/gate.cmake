# The remote version gate and where it reads from.
#
# TOLVANE_REMOTE_CONFIG_URL: the address of the remote configuration, a JSON object with the keys
# "Version", "Version_Block", "Url_Ftp", "CheckTime" and "Inform". An https:// address anywhere,
# or plain http:// to a loopback address only. Left empty, it follows the server choice: the
# Local build reads it from its development server, http://<TOLVANE_HOST_LOCAL>:15092/remote-config.
set(TOLVANE_REMOTE_CONFIG_URL "" CACHE STRING
  "Remote configuration address (https://..., or http:// to loopback); empty: follows TOLVANE_SERVER")
set(TOLVANE_REMOTE_CONFIG_URL_SERVICE "https://config.tolvane.example/dice/remote-config.json")
set(TOLVANE_REMOTE_CONFIG_URL_TEST "https://config-test.tolvane.example/dice/remote-config.json")
# The host the package download base ("Url_Ftp") must name; other bases open nothing.
set(TOLVANE_DOWNLOAD_HOST "download.tolvane.example" CACHE STRING "Host of the package downloads (https only)")

set(_remote_config_url "${TOLVANE_REMOTE_CONFIG_URL}")
if(_remote_config_url STREQUAL "")
  if(TOLVANE_SERVER STREQUAL "Local")
    set(_remote_config_url "http://${TOLVANE_HOST_LOCAL}:15092/remote-config")
  elseif(TOLVANE_SERVER STREQUAL "Test")
    set(_remote_config_url "${TOLVANE_REMOTE_CONFIG_URL_TEST}")
  else()
    set(_remote_config_url "${TOLVANE_REMOTE_CONFIG_URL_SERVICE}")
  endif()
endif()
set(_loopback "(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])")
if(NOT _remote_config_url MATCHES "^https://[^/?#@ ]+(/[^ ]*)?$" AND
   NOT _remote_config_url MATCHES "^http://${_loopback}(:[0-9]+)?(/[^ ]*)?$")
  message(FATAL_ERROR "TOLVANE_REMOTE_CONFIG_URL must be an https:// address, or http:// to a loopback address, not '${_remote_config_url}'")
endif()
if(NOT TOLVANE_DOWNLOAD_HOST MATCHES "^[A-Za-z0-9.-]+$")
  message(FATAL_ERROR "TOLVANE_DOWNLOAD_HOST must be a host name without scheme or port, not '${TOLVANE_DOWNLOAD_HOST}'")
endif()

target_sources(tolvane_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Patcher.cpp
)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/Patcher.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TOLVANE_REMOTE_CONFIG_URL="${_remote_config_url}"
  TOLVANE_DOWNLOAD_HOST="${TOLVANE_DOWNLOAD_HOST}"
)
