// The editor's files: the symbol library loaded into the library table and
// the palette, and the drawing file read into the grid and written from it.
//
// Fatal paths end the program with status 1 after their message:
//   - the library does not open or is a folder: screen restored, "inplib 1";
//   - a 211th definition: "inplib 2", screen not restored;
//   - the library does not read whole (the list reader reported an error
//     inside an expression): screen restored, "inplib 1";
//   - the drawing cannot be read or created, does not read whole, or holds
//     an empty instance, symbol or polarity, or an empty terminal name or
//     polarity:
//     screen restored, "inpdrw 1" on the standard output and
//     "回路図ファイル＝<path>" on the error stream. The file is left as it was.
// An item of the wrong kind ends the program through the list library. An end
// of file between whole expressions ends a section as its "()" does.
// A save that fails is not fatal: see outdrw.
#ifndef QOR_SHEET_SHEETFILE_H
#define QOR_SHEET_SHEETFILE_H

#include <string>

#include "lists.h"

// Loads at most 210 definitions into the library table in file order, sets
// the library count, and gives palette slot k entry k (null past the count)
// and age k. The index is tested against the limit before the table is
// touched.
void inplib(const char* path);

// Sets the drawing name from the path and loads the drawing. A path that names
// nothing is created holding the empty drawing; one that exists but cannot be
// read (a folder, no permission) is never replaced. Both forms are read: the
// flat form (header, elements and "()", wires and "()") and the one-list form
// (NAME (ELEMENT ...) (WIRE ...)), told apart by the first expression's tail.
// The library must be loaded first: elements look their symbols up by name.
// A "t" wire end binds the terminal at exactly its point; when that terminal
// already holds another wire, the end goes to the junction there instead.
void inpdrw(const char* path);

// Writes the drawing in partition order. "stdout" writes to the standard
// output and leaves it open; any other path is written to a new file beside
// it, which replaces the old one only after every write and the close
// succeeded: true. Otherwise the old file stays whole, "inpdrw 1" and the
// system's reason stand on the text screen, "回路図ファイル＝<path>" goes to
// the error stream, and the result is false: the editing goes on.
bool outdrw(const char* path);

// The drawing name of a path: its last component (after the last '/' or
// '\', Shift-JIS trail bytes not counted), up to the first '.' in it. Sets the
// drawing name and returns it.
const std::string& pthnam(const char* path);

// Sets the drawing name to the text of a string atom.
void atmnam(lt_cell* atom);

#endif
