# Trigger contacts of many moving areas.
add_executable(areas_bench ${CMAKE_CURRENT_LIST_DIR}/areas_bench.cpp)
target_link_libraries(areas_bench PRIVATE engine benchmark::benchmark)
