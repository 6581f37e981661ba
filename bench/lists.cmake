# The list library on large generated list files: read, print, free.
qor_bench(lists_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists_bench.cpp
  LIBS qor_lists)
