// qorflat: flattens a hierarchical circuit file for the simulator.
#include <cstdio>
#include <new>

#include "flatten.h"

int main(int argc, char** argv)
{
  try {
    return qf_main(argc, argv);
  } catch (const std::bad_alloc&) {
    qf_fail("メモリが足りません．(qorflat)\n");
  }
}
