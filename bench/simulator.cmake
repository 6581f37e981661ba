# qorrun on the largest ISCAS netlists: whole runs of the program, the
# ISCAS-85 ones combinational and the ISCAS-89 ones clocked.
foreach(part "simulator_bench;simulator_iscas.cpp" "simulator_seq_bench;simulator_seq_iscas89.cpp")
  list(GET part 0 name)
  list(GET part 1 source)
  qor_bench(${name}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}
            ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests/iscas_helper.cpp
    LIBS qor_testkit)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests)
  target_compile_definitions(${name} PRIVATE
    QOR_SIM_BIN="$<TARGET_FILE_DIR:qorrun>")
  add_dependencies(${name} qorrun)
endforeach()

# The files of the side-by-side run against vvp (bench/scripts/simulator_vs_vvp.sh).
add_executable(simulator_vvp ${CMAKE_CURRENT_LIST_DIR}/simulator_vvp.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests/iscas_helper.cpp)
target_link_libraries(simulator_vvp PRIVATE qor_testkit)
target_include_directories(simulator_vvp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../apps/simulator/tests)
qor_options(simulator_vvp)
set_target_properties(simulator_vvp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
