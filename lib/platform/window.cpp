// The window backend: the framebuffer and the text screen over it in an SDL2
// window scaled by QOR_SCALE (by default 2 where that fits the display, else
// 1), resizable, the screen scaled to the window with its shape kept, the
// pointer drawn by the window alone, the title naming the program and its
// file. Closing the window ends the program with status 1 and writes no file.
//
// Presses are latched from the event queue until a read of the pointer has
// reported them, so that a click shorter than the gap between two reads still
// arrives. A read that finds nothing new waits for the next event a few
// milliseconds, so that a program polling the mouse idles. While the program
// waits for a typed answer the window goes on drawing and answering; when the
// standard input is a terminal the answer is typed into the window.
#include <SDL.h>
#include <iconv.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "backend.h"
#include "platform.h"
#include "text.h"
#include "textplane.h"

namespace {

// Program name and its last argument, as the window's title.
std::string title() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  for (size_t i = 0; i < all.size();) {
    size_t end = all.find('\0', i);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(i, end - i));
    i = end + 1;
  }
  std::string t = program_invocation_short_name;
  if (args.size() > 1) t += " - " + args.back();
  return t;
}

// One character typed into the window (UTF-8) as Shift-JIS, empty when code
// page 932 has none.
std::string sjis_of(const char* utf8, size_t n) {
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8, n);
  char in[8], out[8];
  std::memcpy(in, utf8, n);
  char* ip = in;
  char* op = out;
  size_t il = n, ol = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return "";
  return std::string(out, op);
}

size_t utf8_length(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

class window;
window* g_window = nullptr;

// Set while the window reads the typed answers in place of the terminal that
// is the standard input.
bool g_keys_from_window = false;

// What was typed into that terminal meanwhile was meant for no one: it is
// thrown away when the program ends, so that the shell does not run it. A
// program in the background of its terminal leaves the input to the job in
// the foreground.
void drop_typed_ahead() {
  if (!g_keys_from_window || !isatty(0)) return;
  pid_t foreground = tcgetpgrp(0);
  if (foreground != -1 && foreground != getpgrp()) return;
  tcflush(0, TCIFLUSH);
}

void keys_in_window() {
  g_keys_from_window = true;
  static bool registered = false;
  if (!registered) registered = std::atexit(drop_typed_ahead) == 0;
}

class window : public pf_backend {
 public:
  bool open() {
    const char* setting = std::getenv("QOR_SCALE");
    bool refused = false;
    int32_t scale = pf_scale_setting(setting, &refused);
    if (refused) tx_err("QOR_SCALE=%s is not a whole number from 1 to 8: the default scale is used\n", setting);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail();
    SDL_Rect usable;
    bool fitted = scale == 0;
    if (fitted) scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? pf_fit_scale(usable.w, usable.h, 0, 0) : 2;
    win_ = SDL_CreateWindow(title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            PF_WIDTH * scale, PF_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (!win_) return fail();
    SDL_SetWindowMinimumSize(win_, PF_WIDTH / 4, PF_HEIGHT / 4);
    if (fitted) fit(scale);
    ren_ = SDL_CreateRenderer(win_, -1, 0);
    if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    if (!ren_) return fail();
    tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             PF_WIDTH, PF_HEIGHT);
    if (!tex_) return fail();
    rgb_.resize(PF_WIDTH * PF_HEIGHT);
    text_.resize(PF_WIDTH * PF_HEIGHT);
    shown_.resize(PF_WIDTH * PF_HEIGHT);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();
    draw();
    g_window = this;
    tp_shown(true);
    bool typed = isatty(0);
    tx_setkeyboard(typed ? typed_line : wait_for_stdin);
    if (typed) keys_in_window();
    return true;
  }

  ~window() override {
    if (g_window == this) {
      tx_setkeyboard(nullptr);
      tp_shown(false);
      g_keys_from_window = false;
      g_window = nullptr;
    }
    if (cursor_) SDL_FreeCursor(cursor_);
    if (tex_) SDL_DestroyTexture(tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
    SDL_Quit();
  }

  void present() override {
    pump();
    refresh();
  }

  void show_cursor(bool on) override {
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
    present();
  }

  void cursor_shape(int32_t hx, int32_t hy, const unsigned char* shape) override {
    // The first 32 bytes are the 16 x 16 shape; its dots show white.
    Uint8 data[32] = {};
    // A mask bit with a zero data bit gives white, and a clear mask bit is transparent. The hot
    // spot must lie inside the 16 x 16 shape, hence 0-15.
    SDL_Cursor* c = SDL_CreateCursor(data, shape, 16, 16, hx < 0 ? 0 : hx > 15 ? 15 : hx,
                                     hy < 0 ? 0 : hy > 15 ? 15 : hy);
    if (!c) return;
    // The new cursor is set before the old one is freed, so the one in use is not pulled away.
    SDL_SetCursor(c);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = c;
  }

  bool read_pointer(pf_pointer& p) override {
    bool events = pump();
    bool pending = refresh();
    // Nothing moved: sleep until the next event, briefly (until the change
    // waiting to be drawn may be).
    if (!events && SDL_WaitEventTimeout(nullptr, pending ? 2 : 5)) pump();
    int x, y, w, h;
    Uint32 b = SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(win_, &w, &h);
    pf_pointer at = pf_dot_at(pf_fit_view(w, h), x, y);
    p.x = at.x, p.y = at.y;
    p.buttons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0) | latched_;
    latched_ = 0;
    return true;
  }

 private:
  // Makes the default window smaller where its decorations would take it
  // past the usable area of its display.
  void fit(int32_t scale) {
    SDL_Rect usable;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(win_), &usable) != 0) return;
    SDL_GetWindowBordersSize(win_, &top, &left, &bottom, &right);
    int32_t fits = pf_fit_scale(usable.w, usable.h, left + right, top + bottom);
    if (fits < scale) SDL_SetWindowSize(win_, PF_WIDTH * fits, PF_HEIGHT * fits);
  }

  bool fail() {
    tx_err("window: %s\n", SDL_GetError());
    return false;
  }

  // Reads the events waiting; true when there were any.
  bool pump() {
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
      handle(e);
      any = true;
    }
    return any;
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        std::fflush(nullptr);
        drop_typed_ahead();
        _exit(1);
      case SDL_WINDOWEVENT:
        exposed_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) latched_ |= 1;
        if (e.button.button == SDL_BUTTON_RIGHT) latched_ |= 2;
        break;
      default:
        break;
    }
  }

  // Whether the window shows other dots than the program has drawn.
  bool stale() {
    std::fflush(stdout);  // the text screen takes its bytes as they go out
    if (exposed_ || tp_generation() != generation_) return true;
    for (int32_t i = 0; i < 8; ++i)
      if (pf_colour_value(i) != palette_[i]) return true;
    if (pf_draws() == draws_) return false;
    // Drawn, but perhaps back to what shows (a cross drawn and taken away).
    if (std::memcmp(pf_pixels(), shown_.data(), shown_.size()) != 0) return true;
    draws_ = pf_draws();
    return false;
  }

  // Draws what changed, at most about 60 times a second; true while a change
  // waits to be drawn.
  bool refresh() {
    if (!stale()) return false;
    if (SDL_GetTicks() - last_ < 15) return true;
    draw();
    return false;
  }

  void draw() {
    static const Uint32 rgb[8] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,
                                  0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};
    const uint8_t* px = pf_pixels();
    std::memcpy(shown_.data(), px, shown_.size());
    draws_ = pf_draws();
    for (int32_t i = 0; i < 8; ++i) palette_[i] = pf_colour_value(i);
    generation_ = tp_generation();
    exposed_ = false;
    bool over = tp_dots(text_.data());
    for (int32_t i = 0; i < PF_WIDTH * PF_HEIGHT; ++i)
      rgb_[i] = over && text_[i] ? rgb[text_[i] & 7] : rgb[palette_[px[i]]];
    SDL_UpdateTexture(tex_, nullptr, rgb_.data(), PF_WIDTH * 4);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren_, &w, &h);
    pf_view v = pf_fit_view(w, h);
    SDL_Rect at{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    SDL_RenderClear(ren_);
    SDL_RenderCopy(ren_, tex_, nullptr, &at);
    SDL_RenderPresent(ren_);
    last_ = SDL_GetTicks();
  }

  // A typed answer from the window's keys, echoed on the text screen at the
  // cursor: Enter ends it, Backspace takes back the last character, bytes
  // beyond max are refused.
  int line(char* buf, size_t max) {
    std::string answer;
    std::vector<size_t> widths;
    SDL_StartTextInput();
    for (bool done = false; !done;) {
      refresh();
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 10)) continue;
      if (e.type == SDL_KEYDOWN) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
          done = true;
        } else if (k == SDLK_BACKSPACE && !widths.empty()) {
          answer.resize(answer.size() - widths.back());
          tp_erase(static_cast<int32_t>(widths.back()));
          widths.pop_back();
        }
      } else if (e.type == SDL_TEXTINPUT) {
        const char* t = e.text.text;
        for (size_t i = 0, n = std::strlen(t); i < n;) {
          size_t len = utf8_length(static_cast<unsigned char>(t[i]));
          if (i + len > n) break;
          std::string c = sjis_of(t + i, len);
          i += len;
          if (c.empty() || static_cast<unsigned char>(c[0]) < 0x20 || answer.size() + c.size() > max)
            continue;
          answer += c;
          widths.push_back(c.size());
          tp_feed(c.data(), c.size());
        }
      } else {
        handle(e);
      }
    }
    SDL_StopTextInput();
    tp_feed("\r\n", 2);
    latched_ = 0;  // presses made while typing were not meant for the program
    refresh();
    std::memcpy(buf, answer.data(), answer.size());
    buf[answer.size()] = '\0';
    return static_cast<int>(answer.size());
  }

  // Keeps the window alive until the standard input has something to read.
  void wait_stdin() {
    for (;;) {
      if (stdin->_IO_read_ptr < stdin->_IO_read_end || std::feof(stdin)) return;
      pollfd p{0, POLLIN, 0};
      int r = poll(&p, 1, 10);
      if (r > 0 || (r < 0 && errno != EINTR)) return;
      pump();
      refresh();
    }
  }

  static int typed_line(char* buf, size_t max) { return g_window->line(buf, max); }

  static int wait_for_stdin(char*, size_t) {
    g_window->wait_stdin();
    return TX_FROM_STDIN;
  }

  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  SDL_Texture* tex_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  std::vector<Uint32> rgb_;
  std::vector<uint8_t> text_;
  std::vector<uint8_t> shown_;  // the framebuffer as last drawn
  int32_t palette_[8] = {};
  uint64_t generation_ = 0;
  uint64_t draws_ = 0;  // pf_draws() when shown_ last equalled the framebuffer
  bool exposed_ = true;
  int32_t latched_ = 0;
  Uint32 last_ = 0;
};

pf_backend* make_window() {
  try {
    auto* w = new window;
    if (w->open()) return w;
    delete w;
    return nullptr;
  } catch (const std::bad_alloc&) {
    pf_nomem();
  }
}

struct registrar {
  // Runs during static initialization, so the factory is registered without a call from main.
  registrar() { pf_window_register(make_window); }
} g_registrar;

}  // namespace
