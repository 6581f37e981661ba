# The circuit library on generated circuits: build, write, read, delete; and
# one element with many terminals in no name order, read and made.
qor_bench(circuit_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/circuit_file.cpp
  LIBS qor_circuit)
