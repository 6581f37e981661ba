# qornet: net grouping and the whole conversion on drawings of many wires.
qor_bench(netconv_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/netconv_bench.cpp LIBS qor_netconv)
