# qorwave's viewer on large traces: reading a trace file into the rows and
# drawing the screen, on the trace of ISCAS c6288 written by qorrun and on a
# generated trace of 100 rows and a million lines, and on traces whose times
# come in no order.
qor_bench(wave_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wave_bench.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests/iscas_helper.cpp
  LIBS qor_wave qor_platform qor_testkit)
target_include_directories(wave_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests)
target_compile_definitions(wave_bench PRIVATE
  QOR_SIM_BIN="$<TARGET_FILE_DIR:qorrun>"
  QOR_WAVE_FONTS="${QOR_FONT_DIR}")
add_dependencies(wave_bench qorrun)
