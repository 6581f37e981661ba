# The circuit library on generated circuits: build, write, read, delete.
qor_bench(circuit_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/circuit_file.cpp
  LIBS qor_circuit)
