// The file steps of qorwave. Each failure of a read restores the screen,
// prints the file's message and ends the program with status 1.
#ifndef QOR_WAVE_FILES_H
#define QOR_WAVE_FILES_H

// A missing pattern file leaves the table empty (the save creates it); one
// that exists but cannot be read is refused like a bad one.
void inppat(const char* path);
void inpout(const char* path);
// True when the file was saved. When the save fails the old file stays
// whole, the message and the system's reason stand on the text screen and the
// result is false: the editing goes on.
bool outpat(const char* path);

#endif
