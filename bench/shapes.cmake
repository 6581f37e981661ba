if(TARGET qor_shapes)
  qor_bench(shapes_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shapes_bench.cpp LIBS qor_shapes)
endif()
if(TARGET qor_shapedraw AND TARGET qor_platform)
  qor_bench(shapedraw_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shapedraw_bench.cpp
    LIBS qor_shapedraw qor_platform)
  target_compile_definitions(shapedraw_bench PRIVATE QOR_FONT_DIR="${QOR_FONT_DIR}")
endif()
