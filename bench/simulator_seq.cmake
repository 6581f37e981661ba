# qorrun on the largest ISCAS-89 netlists, clocked: whole runs of the program.
qor_bench(simulator_seq_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/simulator_seq_iscas89.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests/iscas_helper.cpp)
target_include_directories(simulator_seq_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests)
target_compile_definitions(simulator_seq_bench PRIVATE
  QOR_SIM_BIN="$<TARGET_FILE_DIR:qorrun>"
  QOR_SIM_CORPUS="${CMAKE_SOURCE_DIR}/tests/corpus/iscas")
add_dependencies(simulator_seq_bench qorrun)
