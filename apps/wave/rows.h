// The row table of qorwave: 100 rows, each a name and a time-ordered list of
// events (a value that begins at a time). Nothing here draws.
//
// Events of a row are in ascending time; an event whose time equals that of
// events already there stands behind them. A row is a single-line row when
// every value is exactly "0", "1", "x" or "z" (an empty row is one), else a bus
// row; the kind is never stored. Allocation failure throws std::bad_alloc,
// which the program reports.
#ifndef QOR_WAVE_ROWS_H
#define QOR_WAVE_ROWS_H

#include <cstdint>
#include <string>

constexpr int16_t WV_ROWS = 100;
// Longest typed or read name or value.
constexpr size_t WV_WORD = 39;

struct wv_event {
  std::string value;
  int16_t time = 0;
  wv_event* next = nullptr;
};

struct wv_row {
  std::string name;  // empty: the row has no name
  wv_event* events = nullptr;
  // Last event, so that appending in time order does not walk the list.
  wv_event* tail = nullptr;
};

// Module state: the table.
extern wv_row wv_rows[WV_ROWS];

wv_event* newevt(const char* value, int16_t time);
// First event of row r at exactly time t, or null.
wv_event* fndevt(int16_t r, int16_t time);
// Removes and frees the first event of row r at exactly time t, if any.
void delevt(int16_t r, int16_t time);
// Inserts e in time order, behind the events of equal time.
void insevt(int16_t r, wv_event* e);
// For the file readers: wv_append puts e behind the row's last event whatever
// its time, and wv_settle then orders the row by time, equal times kept in
// the order they came: the row that insevt would have made of the same events
// inserted one by one, without a walk for each.
void wv_append(int16_t r, wv_event* e);
void wv_settle(int16_t r);
// 1 for a bus row, 0 for a single-line row.
int16_t chkbus(int16_t r);
// In a single-line row whose first value is 0 or 1, every later event takes
// the opposite level of the one before it; other rows stay as they are.
void altrow(int16_t r);
// "(%s %d) " for each event, then "\n", on the standard output (debugging).
void dmpevt(const wv_event* list);

// Frees every row's name and events.
void wv_clear();
// Row r is dropped; rows r+1..99 move one place up; row 99 is left empty.
void wv_delrow(int16_t r);
// Row s is taken out and put at d, the rows between shifting by one place.
void wv_movrow(int16_t s, int16_t d);

#endif
