// Diagnostic dumps of the grid.
#include "sheet.h"

void dbgparele() {}
void dbgparter() {}
void dbgparlin() {}
void dbgparcon() {}
void dbgeleter(const ele*) {}
void dbgconlin(const con*) {}
void dbgchklin(const char*, const lin*) {}
