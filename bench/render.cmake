# Sprite drawing through the SDL device against a plain SDL_RenderCopyEx loop, offscreen.
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE engine_sdl benchmark::benchmark)
