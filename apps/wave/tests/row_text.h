// A row of the table as "value@time ..." for comparing, in the wave tests.
#ifndef QOR_WAVE_TESTS_ROW_TEXT_H
#define QOR_WAVE_TESTS_ROW_TEXT_H

#include <cstdint>
#include <string>

#include "rows.h"

inline std::string row(int16_t r)
{
  std::string s;
  for (const wv_event* e = wv_rows[r].events; e; e = e->next)
    s += (s.empty() ? "" : " ") + e->value + "@" + std::to_string(e->time);
  return s;
}

#endif
