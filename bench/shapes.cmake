if(TARGET qor_shapes)
  qor_bench(shapes_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shapes_bench.cpp LIBS qor_shapes)
endif()
