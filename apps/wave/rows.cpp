/*
 * Keeps the table of rows, each owning a singly linked list of events. Interactive edits go
 * through insevt and delevt, which hold the list in time order, while file readers call wv_append
 * repeatedly and wv_settle once at the end. Each function that changes a list must keep tail on
 * its last event, because insertion and appending start from it. Whole rows are moved by handing
 * over their pointers, not by copying events.
 */
#include "rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

wv_row wv_rows[WV_ROWS];

namespace {

bool is_level(const std::string& v)
{
  return v == "0" || v == "1" || v == "x" || v == "z";
}

void free_row(wv_row& row)
{
  for (wv_event* e = row.events; e;) {
    wv_event* n = e->next;
    delete e;
    e = n;
  }
  // Clears the name and both pointers, so the freed events cannot be reached again.
  row = wv_row();
}

}  // namespace

wv_event* newevt(const char* value, int16_t time)
{
  wv_event* e = new wv_event;
  e->value = value;
  e->time = time;
  return e;
}

wv_event* fndevt(int16_t r, int16_t time)
{
  for (wv_event* e = wv_rows[r].events; e; e = e->next)
    if (e->time == time)
      return e;
  return nullptr;
}

void delevt(int16_t r, int16_t time)
{
  wv_row& row = wv_rows[r];
  wv_event* prev = nullptr;
  for (wv_event* e = row.events; e; prev = e, e = e->next) {
    if (e->time != time)
      continue;
    (prev ? prev->next : row.events) = e->next;
    // When the only event goes, prev is null and so events and tail both end up null.
    if (row.tail == e)
      row.tail = prev;
    delete e;
    return;
  }
}

void insevt(int16_t r, wv_event* e)
{
  wv_row& row = wv_rows[r];
  e->next = nullptr;
  if (!row.events) {
    row.events = row.tail = e;
    return;
  }
  // Strictly later: an event equal in time to the first must go behind it.
  if (row.events->time > e->time) {
    e->next = row.events;
    row.events = e;
    return;
  }
  // The walk below would end at the tail whenever the tail is not later.
  wv_event* at = row.tail->time <= e->time ? row.tail : row.events;
  // Passing equal times puts a new 10 among 0, 10, 10, 20 just before the 20.
  while (at->next && at->next->time <= e->time)
    at = at->next;
  e->next = at->next;
  at->next = e;
  if (row.tail == at)
    row.tail = e;
}

// The row may be out of time order until wv_settle is called, and insevt relies on that order.
void wv_append(int16_t r, wv_event* e)
{
  wv_row& row = wv_rows[r];
  e->next = nullptr;
  (row.events ? row.tail->next : row.events) = e;
  row.tail = e;
}

void wv_settle(int16_t r)
{
  wv_row& row = wv_rows[r];
  bool ordered = true;
  for (const wv_event* e = row.events; e && e->next && ordered; e = e->next)
    ordered = e->time <= e->next->time;
  // An empty row counts as ordered and leaves here, so front and back below have an element.
  if (ordered)
    return;
  // The times sit beside the events, so that sorting reads no event.
  std::vector<std::pair<int16_t, wv_event*>> all;
  for (wv_event* e = row.events; e; e = e->next)
    all.emplace_back(e->time, e);
  // The sort must be stable, since events of equal time keep their order of arrival.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i + 1 < all.size(); i++)
    all[i].second->next = all[i + 1].second;
  all.back().second->next = nullptr;
  row.events = all.front().second;
  row.tail = all.back().second;
}

int16_t chkbus(int16_t r)
{
  for (const wv_event* e = wv_rows[r].events; e; e = e->next)
    if (!is_level(e->value))
      return 1;
  return 0;
}

// c holds the level just written, not the one read, so 0 0 0 becomes 0 1 0. A first value of x or
// z matches neither test and changes nothing. Replacing one character is enough because chkbus has
// ruled out longer values.
void altrow(int16_t r)
{
  const wv_event* first = wv_rows[r].events;
  if (chkbus(r) || !first || !first->next)
    return;
  char c[WV_WORD + 1];
  std::snprintf(c, sizeof c, "%s", first->value.c_str());
  for (wv_event* e = first->next; e; e = e->next) {
    if (std::strcmp(c, "0") == 0)
      e->value[0] = c[0] = '1';
    else if (std::strcmp(c, "1") == 0)
      e->value[0] = c[0] = '0';
  }
}

void dmpevt(const wv_event* list)
{
  for (const wv_event* e = list; e; e = e->next)
    std::printf("(%s %d) ", e->value.c_str(), e->time);
  std::printf("\n");
}

void wv_clear()
{
  for (wv_row& row : wv_rows)
    free_row(row);
}

void wv_delrow(int16_t r)
{
  free_row(wv_rows[r]);
  // A plain move would leave the raw pointers in the source as well; the exchange empties it, so
  // no list has two owners and the last row ends up empty.
  for (int16_t i = r; i + 1 < WV_ROWS; i++)
    wv_rows[i] = std::exchange(wv_rows[i + 1], wv_row());
}

// At most one of the loops runs. Moving row 1 to 3 in A B C D lifts out B, shifts C and D up and
// gives A C D B.
void wv_movrow(int16_t s, int16_t d)
{
  wv_row kept = std::exchange(wv_rows[s], wv_row());
  for (int16_t i = s; i < d; i++)
    wv_rows[i] = std::exchange(wv_rows[i + 1], wv_row());
  for (int16_t i = s; i > d; i--)
    wv_rows[i] = std::exchange(wv_rows[i - 1], wv_row());
  wv_rows[d] = std::move(kept);
}
