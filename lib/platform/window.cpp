// The window backend: the framebuffer in an SDL2 window scaled by QOR_SCALE
// (default 2), the pointer drawn by the window alone. Closing the window ends
// the program with status 1 and writes no file.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>
#include <vector>

#include "backend.h"
#include "platform.h"
#include "text.h"

namespace {

// Created and opened by make_window. Both present and read_pointer drain the SDL event queue, so
// the window reacts to the user only when such a call is made.
class window : public pf_backend {
 public:
  bool open() {
    const char* s = std::getenv("QOR_SCALE");
    // Unset or empty gives 2; text without a number gives 0 and so 1; 12 becomes 8.
    scale_ = s && *s ? std::atoi(s) : 2;
    if (scale_ < 1) scale_ = 1;
    if (scale_ > 8) scale_ = 8;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail();
    win_ = SDL_CreateWindow("qor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            PF_WIDTH * scale_, PF_HEIGHT * scale_, 0);
    if (!win_) return fail();
    ren_ = SDL_CreateRenderer(win_, -1, 0);
    if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    if (!ren_) return fail();
    tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             PF_WIDTH, PF_HEIGHT);
    if (!tex_) return fail();
    rgb_.resize(PF_WIDTH * PF_HEIGHT);
    SDL_ShowCursor(SDL_DISABLE);
    draw();
    return true;
  }

  // Also cleans up after a failed open: members not reached are still null and are skipped.
  ~window() override {
    if (cursor_) SDL_FreeCursor(cursor_);
    if (tex_) SDL_DestroyTexture(tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
    SDL_Quit();
  }

  void present() override {
    pump();
    Uint32 now = SDL_GetTicks();
    // A call within 15 ms of the last redraw draws nothing and queues nothing, so the change shows
    // at a later present. The unsigned subtraction stays right when the tick counter wraps.
    if (now - last_ < 15) return;
    draw();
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
    present();
    int x, y;
    Uint32 b = SDL_GetMouseState(&x, &y);
    // Window dots become screen dots: at scale 2, 401 gives 200.
    p.x = x / scale_, p.y = y / scale_;
    if (p.x >= PF_WIDTH) p.x = PF_WIDTH - 1;
    if (p.y >= PF_HEIGHT) p.y = PF_HEIGHT - 1;
    if (p.x < 0) p.x = 0;
    if (p.y < 0) p.y = 0;
    p.buttons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0);
    // The editors poll without pause; give the processor back between reads.
    SDL_Delay(1);
    return true;
  }

 private:
  bool fail() {
    tx_err("window: %s\n", SDL_GetError());
    return false;
  }

  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        // _exit skips exit handlers and destructors, so nothing they would write is written; it
        // also skips the stdio flush, which is therefore done by hand.
        std::fflush(nullptr);
        _exit(1);
      }
      // Clearing last_ lifts the 15 ms wait, so the next present repaints a window that was
      // uncovered or changed.
      if (e.type == SDL_WINDOWEVENT) last_ = 0;
    }
  }

  void draw() {
    // Bit 0 of the index is blue, bit 1 green and bit 2 red: 5 gives magenta, 0xFFFF00FF.
    static const Uint32 rgb[8] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,
                                  0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};
    const uint8_t* px = pf_pixels();
    for (int32_t i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) rgb_[i] = rgb[pf_colour_value(px[i])];
    SDL_UpdateTexture(tex_, nullptr, rgb_.data(), PF_WIDTH * 4);
    SDL_RenderClear(ren_);
    SDL_RenderCopy(ren_, tex_, nullptr, nullptr);
    SDL_RenderPresent(ren_);
    last_ = SDL_GetTicks();
  }

  int scale_ = 2;
  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  SDL_Texture* tex_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  std::vector<Uint32> rgb_;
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
