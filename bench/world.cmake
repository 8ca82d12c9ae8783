# Path search over the demo room and a large maze, and grid builds of many tiles.
add_executable(path_bench ${CMAKE_CURRENT_LIST_DIR}/path_bench.cpp)
target_link_libraries(path_bench PRIVATE app_core benchmark::benchmark)
target_include_directories(path_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(path_bench PRIVATE MINDROOMS_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
