# Path search over a demo room and a large maze, and grid builds of many tiles.
add_executable(path_bench ${CMAKE_CURRENT_LIST_DIR}/path_bench.cpp)
target_link_libraries(path_bench PRIVATE world benchmark::benchmark)
