// The run-log line: month, day, hour, minute and second as two digits each,
// then the two words, blank-separated, with a newline.
#ifndef QOR_STAMP_STAMPLINE_H
#define QOR_STAMP_STAMPLINE_H

#include <cstdio>
#include <ctime>

// Writes the line for the broken-down time t to fp.
void outstp(FILE* fp, const std::tm& t, const char* first, const char* second);

#endif
