qor_bench(screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_bench.cpp LIBS qor_screen)
target_compile_definitions(screen_bench PRIVATE QOR_BENCH_FONT_DIR="${QOR_FONT_DIR}")
