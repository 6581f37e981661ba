// qorsheet <symbol library file> <drawing file>
#include "shell.h"

int main(int argc, char** argv) { return sh_main(argc, argv); }
