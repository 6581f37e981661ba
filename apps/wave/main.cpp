// qorwave: edits an input pattern file ("i") or shows a trace file ("o").
#include "program.h"

int main(int argc, char** argv) { return wv_main(argc, argv); }
