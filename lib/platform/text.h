// Text files and the console streams as the suite's programs see them.
//
// Files are read in text mode: a carriage return right before a newline is
// dropped, and a Ctrl-Z byte (0x1A) ends the file for good (every later read of
// that stream gives end of file). Every program opens its files with tx_open so
// that a stream opened anew starts fresh, even when the C library hands out a
// FILE* that an earlier, closed stream had.
//
// Writes to the standard error stream go through tx_err, and reads of the
// standard input through tx_word or tx_line, which flush the standard output
// first so that a merged capture and a prompt show in program order.
#ifndef QOR_PLATFORM_TEXT_H
#define QOR_PLATFORM_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <sys/stat.h>

// Opens a file like fopen; the stream counts as new for every reader.
FILE* tx_open(const char* name, const char* mode);

// Opens a work file that a program keeps in the current folder ("r" or "w")
// as tx_open would, but only as a regular file or, for writing, a new one:
// a symbolic link is not followed, a FIFO or device is never opened or waited
// on, and the file is emptied for writing only once it is known to be a plain
// file.
// nullptr for anything else, with nothing changed.
FILE* tx_openwork(const char* name, const char* mode);

// Closes a stream opened with tx_open; the result of fclose (0 when the
// buffered data reached the file).
int tx_close(FILE* fp);

// Identity of a stream: a number that differs for every tx_open, 0 for
// streams not opened through it (the standard streams).
uint64_t tx_ident(FILE* fp);

// The next byte in text mode, or EOF.
int tx_getc(FILE* fp);

// Pushes one byte back (as ungetc; EOF is ignored).
void tx_ungetc(int c, FILE* fp);

// For readers that look ahead: the bytes buffered for fp that tx_getc would
// hand out next, from *begin to the end returned (empty while nothing is
// buffered or a stream may have ended). The bytes for which tx_asis holds
// are what tx_getc gives; a reader stops before any other (CR, Ctrl-Z) and
// leaves it to tx_getc. tx_consume takes the bytes before p, a place in that
// view, as read.
const char* tx_buffered(FILE* fp, const char** begin);
void tx_consume(FILE* fp, const char* p);

// A byte that tx_getc gives as it is in the file: any but CR (of CR LF) and
// Ctrl-Z (the end of the file).
constexpr bool tx_asis(unsigned char c) { return c != '\r' && c != 0x1A; }

// The blanks that end a word for tx_word: space, tab, newline, vertical tab,
// form feed and CR.
constexpr bool tx_blank(unsigned char c) { return c <= ' ' && (uint64_t{0x100003E00} >> c & 1); }

// Reads one word of non-blank bytes (blanks: space, tab, newline, and the
// other bytes isspace takes) into buf, which holds max bytes and a terminator.
// Returns the length, 0 at end of file, -1 when the word had more than max
// bytes (the first max are kept and the rest is read up to its end), or
// TX_NULWORD when it held a NUL byte, long or not: a bad word, read up to its
// end like a long one, of which buf keeps the first max bytes as they came.
constexpr int TX_NULWORD = -2;
int tx_word(FILE* fp, char* buf, size_t max);

// Reads the rest of a line without its newline into buf (max bytes and a
// terminator; longer lines are cut at a character boundary, the rest read and
// dropped). Returns the length, or -1 at end of file before any byte.
int tx_line(FILE* fp, char* buf, size_t max);

// A typed answer: reads one line of the standard input through tx_line and
// puts its first word into buf (max bytes and a terminator), cut at a
// character boundary; the rest of the line is dropped. Returns the length (0
// for a line without a word), or -1 at end of the input.
int tx_answer(char* buf, size_t max);

// The name part of a path: its last component (separators '/' and '\' found
// on character boundaries) up to its first '.'. Returns where it begins and
// sets *length.
const char* tx_pathstem(const char* path, size_t* length);

// The keyboard of a window, when the program has one: while set, tx_line on
// the standard input hands the read to it. It answers as tx_line does, or
// TX_FROM_STDIN once the standard input is to be read instead (it may wait
// for that, keeping the window alive meanwhile).
constexpr int TX_FROM_STDIN = -2;
using tx_keyboard = int (*)(char* buf, size_t max);
void tx_setkeyboard(tx_keyboard keys);

// printf to the standard error stream, after flushing the standard output.
void tx_err(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Length of the longest prefix of the Shift-JIS text s that has at most max
// bytes and does not separate a lead byte from its trail byte.
size_t tx_sjiscut(const char* s, size_t max);

// 1 if a Shift-JIS byte is the lead byte of a two-byte character.
int tx_sjislead(unsigned char c);

// 1 when both names exist and are the same file (device and inode).
int tx_samefile(const char* a, const char* b);

// One row of a keyed message table.
struct tx_msg {
  const char* key;
  const char* text;
};

// Keyed message lookup: prints the text of the first row whose key equals key
// with "%s\n", or the key with "%s : ?\n" when no row has it.
void tx_keymsg(FILE* out, const tx_msg* table, size_t rows, const char* key);

// Replacing a file whole. tx_beside makes a new, empty file beside the file
// that path names (beside its target when path is a symbolic link, which then
// stays a link), under a short name of its own in the same folder, with that
// file's mode, and its owner and group as far as the rights allow, or the
// mode a plain create gives when there is none; the caller writes to nf->fp.
// What a plain write would refuse is refused first: a folder, or a file that
// the user's own rights do not let him write. tx_commit then flushes, syncs
// and closes the stream and renames the new file over the old one only when
// the caller's writes went well (written != 0), the stream shows no error and
// the flush, sync and close succeeded; otherwise it removes the new file and
// the old one stays as it was. A mode that cannot be set leaves the new file
// to its owner alone, never wider: the content is not lost for it. On failure
// both leave the system's reason in errno.
struct tx_newfile {
  FILE* fp;      // the stream to write
  char* target;  // the file replaced
  char* temp;    // the new file beside it
};

// 0 and nf filled, or -1 when no new file could be made (nothing is left).
int tx_beside(const char* path, tx_newfile* nf);

// 0 when the target now holds what was written, -1 when it was left as it
// was. Releases nf either way.
int tx_commit(tx_newfile* nf, int written);

// An output file as a run opened it for writing, so that a run that fails
// can take back what it wrote.
struct tx_output {
  const char* name;
  bool existed;      // a file of that name was there before the open
  struct stat made;  // the file the open gave
};

// Opens name like tx_open(name, "w") and fills out; nullptr when it does not
// open.
FILE* tx_openout(const char* name, tx_output* out);

// Removes the file that the run made, or empties one that was there before
// (the open emptied it already), as long as the name still leads to that
// file; anything else of that name is left alone.
void tx_dropout(const tx_output* out);

// Closes a stream that was written: 0 when every write reached the file and
// it closed, else the system's reason (errno of the write that failed, when
// the caller cleared errno before writing).
int tx_closeout(FILE* fp);

#endif
