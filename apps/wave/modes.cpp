/*
 * Turns mouse clicks into edits of the row table. cmdlop gives control to one mode function at a
 * time, which reads clicks with trkcur until one ends the mode, and that click comes back to
 * select the next mode or leave the loop. For a click on the rows, rowy and timx give the table
 * row and the time, the table is changed, and only then are the touched rows redrawn.
 */
#include "modes.h"

#include <cstdio>
#include <string>

#include "buttons.h"
#include "console.h"
#include "program.h"
#include "rows.h"
#include "view.h"

namespace {

struct mode {
  wv_button button;
  wv_click (*run)(const wv_click&);
};

// In the order the command loop tests them; the end button ends the loop.
const mode modes[] = {{BTN_SINGLE, modsgl}, {BTN_BUS, modbus}, {BTN_MOVE, modmov}, {BTN_DELETE, moddel}};

bool mode_click(const wv_click& k)
{
  for (const mode& m : modes)
    if (onbtn(k, m.button))
      return true;
  return onbtn(k, BTN_END);
}

// Rows take clicks at y 41 to 398 only; both limits themselves are outside.
bool off_rows(const wv_click& k) { return k.y <= 40 || k.y >= 399; }

// The view buttons of the row modes, which pick rows on the name cells too.
bool view_button(const wv_click& k) { return cmdzom(k) || cmdscr(k) || cmdprt(k); }

bool is16(int32_t t) { return t >= INT16_MIN && t <= INT16_MAX; }

void prompt(const char* text)
{
  cn_cls();
  cn_locate(18, 25);
  std::printf("%s", text);
}

}  // namespace

void edtsgl(int16_t r, int32_t t)
{
  if (!is16(t))
    return;
  if (t <= 0) {
    // A "0" at time 0 becomes "1" and a "1" becomes "0"; altrow below then carries the new level
    // through the later events.
    if (wv_event* e = fndevt(r, 0))
      e->value[0] = e->value == "0" ? '1' : '0';
    else
      insevt(r, newevt("0", 0));
  } else {
    // The "0" inserted here is only provisional. With 0@100 in the row, a click at 200 adds 0@200,
    // which altrow turns into 1@200.
    int16_t t16 = static_cast<int16_t>(t);
    if (fndevt(r, t16))
      delevt(r, t16);
    else
      insevt(r, newevt("0", t16));
  }
  altrow(r);
}

bool edtdel(int16_t r, int32_t t)
{
  // Time 0 and earlier is refused here, so the bus mode asks for a new value there instead of
  // removing the old one.
  if (t <= 0 || !is16(t) || !fndevt(r, static_cast<int16_t>(t)))
    return false;
  delevt(r, static_cast<int16_t>(t));
  return true;
}

void edtbus(int16_t r, int32_t t, const char* value)
{
  if (!is16(t))
    return;
  if (t < 0)
    t = 0;
  int16_t t16 = static_cast<int16_t>(t);
  // insevt would put the new value behind an old one of equal time, so the old value at 0 has to
  // go first.
  if (t16 == 0 && fndevt(r, 0))
    delevt(r, 0);
  insevt(r, newevt(value, t16));
  altrow(r);
}

void cmdlop()
{
  drwbtn(BTN_SINGLE, 2);
  // The default mode is entered without a click; modsgl ignores its argument.
  wv_click k = modsgl(wv_click());
  for (;;) {
    const mode* chosen = nullptr;
    for (const mode& m : modes) {
      if (onbtn(k, m.button)) {
        chosen = &m;
        break;
      }
    }
    if (chosen)
      k = chosen->run(k);
    else if (onbtn(k, BTN_END))
      return;
    else
      k = trkcur();
  }
}

wv_click modsgl(const wv_click&)
{
  drwbtn(BTN_SINGLE, 2);
  for (;;) {
    wv_click k = trkcur();
    // The view buttons are tried before the mode buttons, so a click on a shared edge changes the
    // view and the mode stays.
    if (cmnbtn(k))
      continue;
    if (mode_click(k)) {
      drwbtn(BTN_SINGLE);
      return k;
    }
    if (off_rows(k))
      continue;
    int16_t r = rowy(k.y);
    int32_t t = timx(k.x);
    edtsgl(r, t);
    drwrow(r);
  }
}

wv_click modbus(const wv_click&)
{
  drwbtn(BTN_BUS, 2);
  for (;;) {
    wv_click k = trkcur();
    if (cmnbtn(k))
      continue;
    if (mode_click(k)) {
      cn_cls();
      drwbtn(BTN_BUS);
      return k;
    }
    if (off_rows(k))
      continue;
    int16_t r = rowy(k.y);
    int32_t t = timx(k.x);
    // Tested before the narrowing below: 40000 would otherwise wrap to a different, valid time.
    if (!is16(t))
      continue;
    if (t <= 0)
      t = 0;
    if (edtdel(r, t)) {
      drwrow(r);
      continue;
    }
    int16_t t16 = static_cast<int16_t>(t);
    // After edtdel only time 0 can still hold an event, and then no mark is made. Otherwise the
    // mark is the sole event at t16, so delevt removes exactly it, and the table is unchanged
    // while the answer is awaited.
    if (!fndevt(r, t16)) {
      // A mark where the value will go, left on the screen while it is asked.
      insevt(r, newevt("", t16));
      drwrow(r);
      delevt(r, t16);
    }
    cn_dellines(25);
    cn_locate(18, 25);
    cn_curon();
    std::printf("信号値＝");
    std::string value;
    bool answered = rdword(value);
    cn_curoff();
    cn_cls();
    if (answered)
      edtbus(r, t16, value.c_str());
    // Also needed without an answer, to take the mark off the screen.
    drwrow(r);
  }
}

wv_click moddel(const wv_click&)
{
  drwbtn(BTN_DELETE, 2);
  prompt("削除したい行をマウスの左ボタンで指定してください．");
  for (;;) {
    wv_click k = trkcur();
    if (view_button(k))
      continue;
    if (mode_click(k)) {
      cn_cls();
      drwbtn(BTN_DELETE);
      return k;
    }
    if (off_rows(k))
      continue;
    int16_t r = rowy(k.y);
    wv_delrow(r);
    // Every row from r on has moved up, so the redraw runs on to the last row in view.
    drwrng(r, wv_v.last);
  }
}

wv_click modmov(const wv_click&)
{
  drwbtn(BTN_MOVE, 2);
  for (;;) {
    prompt("移動させたい行をマウスの左ボタンで指定してください．");
    wv_click k = trkcur();
    if (view_button(k))
      continue;
    if (mode_click(k)) {
      cn_cls();
      drwbtn(BTN_MOVE);
      return k;
    }
    if (off_rows(k))
      continue;
    // s is a table row, not a screen position, so scrolling before the second click does not
    // change which row is moved.
    int16_t s = rowy(k.y);
    prompt("移動先の行をマウスの左ボタンで指定してください．");
    int16_t d;
    for (;;) {
      k = trkcur();
      if (view_button(k))
        continue;
      // Only a click strictly inside the mode buttons gives the move up.
      if (k.x > 150 && k.x < 350 && k.y > 0 && k.y < 16) {
        cn_cls();
        drwall();
        drwbtn(BTN_MOVE);
        return k;
      }
      if (off_rows(k))
        continue;
      d = rowy(k.y);
      break;
    }
    if (d == s)
      continue;
    wv_movrow(s, d);
    // The rows between shift too: moving row 5 to 2 redraws rows 2 to 5.
    drwrng(s < d ? s : d, s < d ? d : s);
  }
}
