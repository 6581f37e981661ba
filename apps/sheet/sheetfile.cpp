// Loading the symbol library and the drawing, saving the drawing.
#include "sheetfile.h"

#include "sheet.h"

void inplib(const char*) {}
void inpdrw(const char*) {}
void outdrw(const char*) {}
const std::string& pthnam(const char*)
{
  return sh.drwnam;
}
void atmnam(lt_cell*) {}
