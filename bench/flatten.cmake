# qorflat on generated hierarchies of 27,500 to 220,000 elements.
qor_bench(flatten_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/flatten_bench.cpp
  LIBS qor_flatten)
