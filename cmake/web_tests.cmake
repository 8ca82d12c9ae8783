# The unit tests of the browser build run under node, straight on the host's files. Only the test
# programs of the layers a browser changes are built there (the engine, the world's paths and floats,
# the store), to keep CI short; the desktop build runs every test. Tests that need what node has not
# (OpenAL Soft's loopback device, a GPU window, subprocesses) are listed below and carry the label
# web_platform, so `ctest -LE web_platform` leaves them out.
add_link_options(-sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

set(MINDROOMS_WEB_TEST_PROGRAMS engine_core_tests engine_services_tests engine_content_tests engine_areas_tests
  engine_animation_tests engine_draw_tests engine_audio_tests world_tests)
set(MINDROOMS_WEB_PLATFORM_TESTS "")

function(gtest_discover_tests target)
  if(NOT target IN_LIST MINDROOMS_WEB_TEST_PROGRAMS)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  _gtest_discover_tests(${target} ${ARGN} DISCOVERY_TIMEOUT 120)
  # Marked after discovery, by name, in this folder's list of tests.
  set(marks "${CMAKE_CURRENT_BINARY_DIR}/${target}_web_platform.cmake")
  set(lines "")
  foreach(test IN LISTS MINDROOMS_WEB_PLATFORM_TESTS)
    string(APPEND lines "if(TEST \"${test}\")\n  set_tests_properties(\"${test}\" PROPERTIES LABELS web_platform)\nendif()\n")
  endforeach()
  file(WRITE "${marks}" "${lines}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${marks}")
endfunction()
