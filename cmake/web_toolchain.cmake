# The browser build: Debian's emscripten, our libraries from build-web/deps (tools/web.sh builds them).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(MINDROOMS_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser")
list(APPEND CMAKE_FIND_ROOT_PATH "${MINDROOMS_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${MINDROOMS_WEB_DEPS}")
# C++ exceptions are off by default in the browser; the game reports bad content through them.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# node 20's fetch breaks emscripten's loader under node (the web unit tests).
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)
# One optimisation level for everything, no debug info: small downloads and a short CI stage.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2" CACHE STRING "" FORCE)
# The content-check rules register themselves from static objects: their archive is linked whole.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()
