# qorsheet's A4 and B4 prints of an empty and of a full drawing.
qor_bench(sheet_print_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_print_bench.cpp LIBS sheet)
target_compile_definitions(sheet_print_bench PRIVATE QOR_BENCH_FONT_DIR="${QOR_FONT_DIR}")
