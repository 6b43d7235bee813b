# Fakes of the drawing and sound area: the recording audio backend and the offscreen renderer
# fixture.
target_sources(tolvane_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenRenderer.cpp
)
