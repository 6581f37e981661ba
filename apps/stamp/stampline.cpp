/*
 * Formats the whole time in one strftime call, then spreads the ten digits into blank-separated
 * pairs.
 */
#include "stampline.h"

void outstp(FILE* fp, const std::tm& t, const char* first, const char* second)
{
  // Ten digits and the terminating zero fill the array exactly.
  char d[11];  // MMDDhhmmss
  std::strftime(d, sizeof d, "%m%d%H%M%S", &t);
  std::fprintf(fp, "%c%c %c%c %c%c %c%c %c%c %s %s\n", d[0], d[1], d[2], d[3], d[4], d[5], d[6],
               d[7], d[8], d[9], first, second);
}
