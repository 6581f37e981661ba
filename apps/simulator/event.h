// The event module: the one time-ordered list of pending events, event
// records, value strings between bit strings and hexadecimal, and the two
// trace line formats.
//
// ev_addevt puts an event behind every queued event of equal or earlier time,
// so events scheduled for one time are delivered in the order they were
// scheduled. A private index from each pending time to the last event of that
// time keeps insertion from walking the list; the list itself is unchanged.
//
// Value strings: "0", "1", "x", "z" for one line; a bus is a string of bit
// characters, least significant bit first, written in files as lower-case
// hexadecimal, most significant digit first (at most 9 digits, 36 bits).
#ifndef QOR_SIMULATOR_EVENT_H
#define QOR_SIMULATOR_EVENT_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "circuit.h"

struct ev_event {
  char* value;  // the event's own copy (points into small when it fits)
  int32_t time;
  cr_terminal* ter;  // driving terminal, or the receiver in delivery copies
  ev_event* next;
  char small[24];
};

// Buffers of the conversions: 36 bits and a terminator, with room to spare.
enum { EV_BUFSIZE = 40 };

void ev_init(void);
// A new unqueued event with a copy of value; out of memory:
// "メモリが足りません．(ev_genevt)", exit status 1.
ev_event* ev_genevt(const char* value, int32_t time, cr_terminal* ter);
void ev_addevt(ev_event* e);
// Unlinks and returns the earliest event, or null.
ev_event* ev_getevt(void);
bool ev_isempty(void);
void ev_delevt(ev_event* e);

// "%s.%s %ld %s" (element.terminal time value), no line end.
void ev_outter(FILE* fp, const ev_event* e);
// "%s %ld %s" (signal time value), no line end.
void ev_outsig(FILE* fp, const ev_event* e);
// The file form of a value: "0", "1", "x", "z" as they are, a bus reversed
// and in hexadecimal.
std::string ev_filform(const char* value);

// Bits (most significant first) to hexadecimal; out holds
// (strlen(bits) + 3) / 4 + 1 bytes (EV_BUFSIZE for up to 36 bits).
void ev_bin2hex(const char* bits, char* out);
bool ev_nibeq(const char* group, const char* pattern);
// Hexadecimal to bits, most significant first; out holds EV_BUFSIZE bytes.
// Returns false, leaving out unspecified, for a character outside 0-9, a-f
// or for more than 9 digits.
bool ev_hex2bin(const char* hex, char* out);

void ev_prtevt(const ev_event* e);
bool ev_isnamech(char c);
void ev_prtlist(void);
void ev_cancel1(void);
void ev_cancel(void);

#endif
