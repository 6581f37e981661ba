// qorwave, the pattern editor and trace viewer: its messages, its typed
// answers and the program itself.
#ifndef QOR_WAVE_PROGRAM_H
#define QOR_WAVE_PROGRAM_H

#include <cstdint>
#include <string>

// Prints the message of key with "%s\n" on the standard output (the key with
// "%s : ?\n" when it has none).
void errwav(const char* key);
// Restores the screen, prints the message of key and ends with status 1.
[[noreturn]] void wv_fatal(const char* key);

// One typed word from the standard input, cut to 39 bytes on a character
// boundary; lines without a word are passed over. False at the end of the
// input: the caller keeps what it had.
bool rdword(std::string& word);

// The whole program; the result is the exit status.
int wv_main(int argc, char** argv);

#endif
