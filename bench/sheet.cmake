# qorsheet: loading, filing, picking in and saving drawings of many elements.
qor_bench(sheet_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_bench.cpp LIBS sheet)
