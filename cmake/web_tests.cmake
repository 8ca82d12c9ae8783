# The unit tests of the browser build run under node, straight on the host's files. Only the test
# programs of the layers a browser changes are built there (the engine, the world's paths and floats,
# the demo's sounds through our own libsndfile), to keep CI short; the desktop build runs every test.
# Tests inside them that need what node has not are listed below: left out of their program's run,
# they stand as disabled tests with the label web_platform.
# Linked without binaryen's optimiser (-O0 after the build type's -O2): the code is compiled at -O2
# already, and optimising each whole test program again cost more than their runs do.
add_link_options(-sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -O0)

# (engine_services_tests needs Linux's file ioctls, engine_audio_tests OpenAL Soft's loopback device.)
set(MINDROOMS_WEB_TEST_PROGRAMS engine_core_tests engine_content_tests engine_areas_tests engine_animation_tests
  engine_draw_tests world_tests
  demo_sound_tests)
# FIFOs and link loops: node's file system, which these tests reach through, has no special files.
# FLAC files: the browser's libsndfile reads WAV and OGG/Vorbis only, so these tests cannot write one.
set(MINDROOMS_WEB_PLATFORM_TESTS HostileContent.SpecialFilesAndLinkLoopsAreRefusedByName
  Formats/SoundHeaders.DurationFromTheHeaderMatchesTheFile/FlacMono
  Formats/SoundHeaders.DurationFromTheHeaderMatchesTheFile/FlacStereo
  SoundHeaders.UnknownOrCutFilesReadAsZero)

# Left out of the programs' runs, and listed as disabled tests of their own under the label.
foreach(test IN LISTS MINDROOMS_WEB_PLATFORM_TESTS)
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -E true)
  set_tests_properties(${test} PROPERTIES LABELS web_platform DISABLED TRUE)
endforeach()
list(JOIN MINDROOMS_WEB_PLATFORM_TESTS ":" MINDROOMS_WEB_EXCLUDED)

function(gtest_discover_tests target)
  if(NOT target IN_LIST MINDROOMS_WEB_TEST_PROGRAMS)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  _gtest_discover_tests(${target} ${ARGN} TEST_FILTER "-${MINDROOMS_WEB_EXCLUDED}" DISCOVERY_TIMEOUT 120)
endfunction()
