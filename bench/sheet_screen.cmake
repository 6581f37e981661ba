# qorsheet's screen: the full redraw of a drawing of 20,000 elements at every zoom.
if(TARGET sheet)
  qor_bench(sheet_draw_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_draw_bench.cpp LIBS sheet)
  target_compile_definitions(sheet_draw_bench PRIVATE QOR_FONT_DIR="${QOR_FONT_DIR}")
endif()
