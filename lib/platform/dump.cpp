// Screen pictures: a .png in the palette's colours with the text screen
// over them, or the graphics dots alone as digits.
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>
#include <vector>

#include <new>

#include "backend.h"
#include "platform.h"
#include "textplane.h"

namespace {

// The length test comes first so that s + n - k cannot point before the start of s. The match is
// case-sensitive: "a.PNG" does not end in ".png" and is dumped as digits.
bool ends_with(const char* s, const char* tail) {
  size_t n = std::strlen(s), k = std::strlen(tail);
  return n >= k && std::strcmp(s + n - k, tail) == 0;
}

bool write_png(const char* path) {
  FILE* fp = std::fopen(path, "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // One test covers both failures, since info stays null when png is null.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(fp);
    return false;
  }
  std::vector<png_byte> rgb(PF_WIDTH * 3 * PF_HEIGHT);
  const uint8_t* px = pf_pixels();
  // The text screen lies over the graphics, as on the display.
  std::fflush(stdout);
  std::vector<uint8_t> text(PF_WIDTH * PF_HEIGHT);
  bool over = tp_dots(text.data());
  for (int32_t i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) {
    // A nonzero text dot wins and its low three bits are the colour itself; a graphics dot goes
    // through the palette first. Value 6 gives red and green at 255 and blue at 0.
    int32_t v = over && text[i] ? text[i] & 7 : pf_colour_value(px[i]);
    rgb[i * 3] = (v & 4) ? 255 : 0;
    rgb[i * 3 + 1] = (v & 2) ? 255 : 0;
    rgb[i * 3 + 2] = (v & 1) ? 255 : 0;
  }
  std::vector<png_bytep> rows(PF_HEIGHT);
  for (int32_t y = 0; y < PF_HEIGHT; ++y) rows[y] = &rgb[y * PF_WIDTH * 3];
  // libpng reports an error by jumping back here. The vectors are built before this point, so the
  // jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, PF_WIDTH, PF_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // fclose writes out what is still buffered, so its failure also means a failed picture.
  return std::fclose(fp) == 0;
}

}  // namespace

static int32_t dump(const char* path) {
  if (ends_with(path, ".png")) return write_png(path) ? 1 : 0;
  FILE* fp = std::fopen(path, "w");
  if (!fp) return 0;
  std::string s = pf_screentext();
  bool ok = std::fwrite(s.data(), 1, s.size(), fp) == s.size();
  // fclose stands first in the test so that the file is closed even after a short write.
  return (std::fclose(fp) == 0 && ok) ? 1 : 0;
}

int32_t pf_dump(const char* path) {
  try {
    return dump(path);
  } catch (const std::bad_alloc&) {
    pf_nomem();
  }
}
