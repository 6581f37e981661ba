// The files of qorwave: the input pattern file it edits (read and written)
// and the simulator's trace file it shows (read only).
//
// Pattern file, as written: "a NAME COUNT" then COUNT pairs "TIME VALUE",
// eight pairs a line (each line after a multiple of eight continues after 15
// blanks), and "e" at the end. Rows without a name or without events are not
// written. The reader takes only 'a' records and the closing 'e'.
//
// Trace file: lines "NAME TIME VALUE"; each distinct name becomes a row in the
// order it first occurs.
#ifndef QOR_WAVE_PATFILE_H
#define QOR_WAVE_PATFILE_H

#include <cstdint>
#include <cstdio>

// Reading into the empty table. A pattern file is refused as a whole (false):
// a key other than 'a' or 'e', the end of the file before 'e', a record cut
// short, a count or time that is not a decimal number within 16 bits, a word
// over 39 characters or holding a NUL byte, more than 100 rows, or a read
// error.
bool rdpat(FILE* fp);
// A trace line whose time is not a number within 16 bits, that has fewer than
// three words, a word over 39 characters or a NUL byte, or that would need a
// 101st row, is passed over. False only on a read error.
bool rdout(FILE* fp);
// Writes the table; false when a write failed.
bool wrpat(FILE* fp);

// Opens a pattern file for reading: 1 opened, 0 no file of that name,
// -1 a file that exists but does not open.
int16_t oppat(const char* path, FILE** fp);
// Writes the table to a new file beside path and renames it over path only
// when all of it was written and closed; false (the old file whole, the new
// one removed, the system's reason in errno) on any failure.
bool svpat(const char* path);

#endif
