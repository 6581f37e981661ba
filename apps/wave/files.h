// The file steps of qorwave. Each failure restores the screen, prints the
// file's message and ends the program with status 1.
#ifndef QOR_WAVE_FILES_H
#define QOR_WAVE_FILES_H

// A missing pattern file leaves the table empty (the save creates it); one
// that exists but cannot be read is refused like a bad one.
void inppat(const char* path);
void inpout(const char* path);
// The old file stays whole when the save fails.
void outpat(const char* path);

#endif
