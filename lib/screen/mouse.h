// The mouse module: the mouse driver in either of its dialects (the NEC driver
// and the Microsoft driver) behind one interface. The mouse is only polled.
// Under the NEC driver with DOS 5 every driver call is followed by the byte
// 0x1E (cursor home) on the standard output.
#ifndef QOR_SCREEN_MOUSE_H
#define QOR_SCREEN_MOUSE_H

#include <cstdint>

// Resets the driver, reads the DOS version and sets the arrow cursor; without
// a usable driver prints its message on the error stream and ends the program
// with status 1. Runs before any other operation of the module.
void ms_init();

// 1 shows the graphics cursor, 0 hides it.
void ms_show(int16_t flag);

// Position and buttons: flags[0] left, flags[1] right. Returns 0 for no
// button, 1 for the left one (also both), 2 for the right one alone.
int16_t ms_get(int16_t* x, int16_t* y, int16_t* flags);

// Cursor shape: 16 rows of two bytes (first byte the left eight dots, most
// significant bit leftmost) and 32 bytes more, with the hot spot clamped into
// 0..15, 0..31.
void ms_shape(int16_t hx, int16_t hy, const unsigned char* pattern);

// Debug print of a label and four register values on the standard output.
void ms_dump(const char* label, int16_t ax, int16_t bx, int16_t cx, int16_t dx);

#endif
