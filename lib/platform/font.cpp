// Fonts from .hex glyph files: one glyph a line, "XXXX:" code point then 32 hex
// digits (8 x 16) or 64 (16 x 16), rows from the top.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <new>

#include "backend.h"
#include "platform.h"

namespace {

using glyph_table = std::unordered_map<uint32_t, pf_glyph>;

// Tables are shared, so the selected font stays usable when its face is registered anew from
// another file.
struct fonts {
  // Parsed files stay cached across resets: the system font is large.
  std::map<std::string, std::shared_ptr<glyph_table>> cache;
  // Keyed by file name without directory and ".hex".
  std::map<std::string, std::shared_ptr<glyph_table>> faces;
  std::shared_ptr<glyph_table> selected;
  int32_t height = 16;
};

fonts g_f;

// The -1 for other characters also ends the digit count in load at a newline or the terminating
// zero.
int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A font file as a stream, or null for anything but a regular file: a FIFO,
// a device or a folder is never read (nor opened where stat shows it), and
// the open does not wait, so that nothing named by FONT can hold the program.
FILE* open_regular(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  FILE* fp = fdopen(fd, "r");
  if (!fp) close(fd);
  return fp;
}

std::shared_ptr<glyph_table> load(const std::string& path) {
  auto hit = g_f.cache.find(path);
  if (hit != g_f.cache.end()) return hit->second;
  FILE* fp = open_regular(path);
  if (!fp) return nullptr;
  auto table = std::make_shared<glyph_table>();
  char line[512];
  while (std::fgets(line, sizeof line, fp)) {
    char* colon = std::strchr(line, ':');
    if (!colon) continue;
    *colon = '\0';
    char* end;
    unsigned long cp = std::strtoul(line, &end, 16);
    if (end == line || *end) continue;
    const char* d = colon + 1;
    size_t n = 0;
    while (hexval(d[n]) >= 0) ++n;
    if (n != 32 && n != 64) continue;
    pf_glyph g;
    g.width = n == 32 ? 8 : 16;
    size_t per_row = n / 16;
    for (size_t r = 0; r < 16; ++r) {
      uint32_t v = 0;
      for (size_t k = 0; k < per_row; ++k) v = v << 4 | hexval(d[r * per_row + k]);
      g.rows[r] = static_cast<uint16_t>(n == 32 ? v << 8 : v);
    }
    (*table)[static_cast<uint32_t>(cp)] = g;
  }
  std::fclose(fp);
  g_f.cache[path] = table;
  return table;
}

}  // namespace

static int32_t fontreg(const char* pattern) {
  pf_note("fontreg %s", pattern);
  glob_t gl;
  if (glob(pattern, 0, nullptr, &gl) != 0) {
    globfree(&gl);
    return 0;
  }
  int32_t count = 0;
  for (size_t i = 0; i < gl.gl_pathc; ++i) {
    std::string path = gl.gl_pathv[i];
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Five characters are the least that leave a face name before ".hex".
    if (base.size() < 5 || base.compare(base.size() - 4, 4, ".hex") != 0) continue;
    auto table = load(path);
    if (!table) continue;
    // A later file with the same base name replaces the earlier face.
    g_f.faces[base.substr(0, base.size() - 4)] = table;
    ++count;
  }
  globfree(&gl);
  return count;
}

// Reads options such as t'name'h16w8 in any order and skips unknown letters. An unknown face
// returns 0 and keeps the former selection and height.
int32_t pf_fontsel(const char* options) {
  pf_note("fontsel %s", options);
  std::string face;
  int32_t height = 16;
  for (const char* p = options; *p;) {
    char key = *p++;
    if (key == 't' && *p == '\'') {
      const char* close = std::strchr(p + 1, '\'');
      if (!close) break;
      face.assign(p + 1, close);
      p = close + 1;
    } else if (key == 'h') {
      // strtol moves p past the number. Without digits p stays and the height is 0, raised to 1
      // below.
      height = static_cast<int32_t>(std::strtol(p, const_cast<char**>(&p), 10));
    } else if (key == 'w') {
      std::strtol(p, const_cast<char**>(&p), 10);
    }
  }
  auto it = g_f.faces.find(face);
  if (it == g_f.faces.end()) return 0;
  g_f.selected = it->second;
  // A glyph has 16 rows, so the height stays within 1 to 16; it limits the rows drawn and does not
  // scale them.
  g_f.height = height < 1 ? 1 : height > 16 ? 16 : height;
  return 1;
}

// height is written only when a glyph is found, so the caller presets it.
const pf_glyph* pf_glyph_of(uint32_t cp, int32_t& height) {
  if (!g_f.selected) return nullptr;
  auto it = g_f.selected->find(cp);
  if (it == g_f.selected->end()) return nullptr;
  height = g_f.height;
  return &it->second;
}

const char* pf_fontpattern() {
  const char* font = std::getenv("FONT");
  if (font) return font;
  static std::string beside;
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return nullptr;
  std::string bin(exe, static_cast<size_t>(n));
  bin.resize(bin.find_last_of('/') + 1);
  // An installed suite keeps its fonts in its share folder, a build lays them
  // out beside its bin folder; the first of these folders that exists is used.
  for (const char* from_bin : {QOR_FONTS_FROM_BIN, QOR_FONTS_FROM_BUILD_BIN}) {
    std::string dir = bin + from_bin;
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    // The folder's own name is no pattern.
    beside.clear();
    for (char c : dir) {
      if (c == '*' || c == '?' || c == '[' || c == '\\') beside += '\\';
      beside += c;
    }
    beside += "/*.hex";
    return beside.c_str();
  }
  return nullptr;
}

const pf_glyph* pf_face_glyph(const char* face, uint32_t cp) {
  auto f = g_f.faces.find(face);
  if (f == g_f.faces.end()) return nullptr;
  auto it = f->second->find(cp);
  return it == f->second->end() ? nullptr : &it->second;
}

void pf_fonts_reset() {
  g_f.faces.clear();
  g_f.selected.reset();
  g_f.height = 16;
}

int32_t pf_fontreg(const char* pattern) {
  try {
    return fontreg(pattern);
  } catch (const std::bad_alloc&) {
    pf_nomem();
  }
}
