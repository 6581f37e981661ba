#include "text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

// Streams opened through tx_open and the streams that met a Ctrl-Z.
struct TextState {
  uint64_t serial = 0;
  std::unordered_map<FILE*, uint64_t> ident;
  std::unordered_set<FILE*> ended;
  tx_keyboard keys = nullptr;
};

TextState& state()
{
  static TextState s;
  return s;
}

constexpr int CTRL_Z = 0x1A;

// Whether an open stream met a Ctrl-Z: while none did, the word reader's
// quick way needs no look at the streams that did.
bool any_ended = false;

}  // namespace

namespace {

// A stream just opened: new for every reader.
FILE* opened(FILE* fp)
{
  if (fp != nullptr) {
    TextState& s = state();
    s.ident[fp] = ++s.serial;
    s.ended.erase(fp);
    any_ended = !s.ended.empty();
  }
  return fp;
}

}  // namespace

FILE* tx_open(const char* name, const char* mode) { return opened(std::fopen(name, mode)); }

FILE* tx_openwork(const char* name, const char* mode)
{
  // What is there already and is no plain file is not even opened (a device
  // may act on an open); the open itself then makes sure of it.
  struct stat st;
  if (lstat(name, &st) == 0 && !S_ISREG(st.st_mode))
    return nullptr;
  bool writing = mode[0] == 'w';
  int flags = (writing ? O_WRONLY | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = open(name, flags, 0666);
  if (fd < 0)
    return nullptr;
  int status = -1;
  bool usable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (status = fcntl(fd, F_GETFL)) >= 0 &&
                fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0 && (!writing || ftruncate(fd, 0) == 0);
  FILE* fp = usable ? fdopen(fd, mode) : nullptr;
  if (fp == nullptr)
    close(fd);
  return opened(fp);
}

int tx_close(FILE* fp)
{
  TextState& s = state();
  s.ident.erase(fp);
  s.ended.erase(fp);
  any_ended = !s.ended.empty();
  return std::fclose(fp);
}

uint64_t tx_ident(FILE* fp)
{
  TextState& s = state();
  auto it = s.ident.find(fp);
  return it == s.ident.end() ? 0 : it->second;
}

// ungetc of the character just read: on the C library here it is taken back
// in the stream's buffer when it came from there, without the stream's lock
// (ungetc itself, which the readers call once a word).
static inline void unread(int c, FILE* fp)
{
#ifdef __GLIBC__
  if (fp->_IO_read_ptr > fp->_IO_read_base && static_cast<unsigned char>(fp->_IO_read_ptr[-1]) == c) {
    fp->_IO_read_ptr--;
    return;
  }
#endif
  std::ungetc(c, fp);
}

// tx_getc past its check for an ended file: CR LF as '\n', and a Ctrl-Z
// ending the file.
static inline int next_char(TextState& s, FILE* fp)
{
  int c = getc_unlocked(fp);
  if (c == '\r') {
    int next = getc_unlocked(fp);
    if (next == '\n')
      return '\n';
    if (next != EOF)
      unread(next, fp);
    return '\r';
  }
  if (c == CTRL_Z) {
    s.ended.insert(fp);
    any_ended = true;
    return EOF;
  }
  return c;
}

// tx_getc for what its quick way leaves: the buffer's end, CR, Ctrl-Z, and
// streams that may have ended.
[[gnu::noinline]] static int getc_by_rules(FILE* fp)
{
  TextState& s = state();
  if (!s.ended.empty() && s.ended.count(fp) != 0)
    return EOF;
  return next_char(s, fp);
}

int tx_getc(FILE* fp)
{
  // The list reader takes every byte of its files here: a byte in the
  // stream's buffer that needs no text-mode rule, of a stream that cannot
  // have ended, comes straight from there.
  const char* p;
  const char* end = tx_buffered(fp, &p);
  if (p < end && tx_asis(static_cast<unsigned char>(*p))) {
    tx_consume(fp, p + 1);
    return static_cast<unsigned char>(*p);
  }
  return getc_by_rules(fp);
}

const char* tx_buffered(FILE* fp, const char** begin)
{
#ifdef __GLIBC__
  if (!any_ended) {
    *begin = fp->_IO_read_ptr;
    return fp->_IO_read_end > fp->_IO_read_ptr ? fp->_IO_read_end : fp->_IO_read_ptr;
  }
#endif
  *begin = nullptr;
  return nullptr;
}

void tx_consume(FILE* fp, const char* p)
{
#ifdef __GLIBC__
  fp->_IO_read_ptr = const_cast<char*>(p);
#else
  (void)fp;
  (void)p;
#endif
}

void tx_ungetc(int c, FILE* fp)
{
  if (c != EOF)
    unread(c, fp);
}

static bool is_blank(int c) { return c != EOF && tx_blank(static_cast<unsigned char>(c)); }

// The bytes by what they are to a word: blanks, the bytes that need the
// character-at-a-time rules (CR, Ctrl-Z, and NUL, which makes a bad word),
// and the rest.
enum : uint8_t { WORD, PLAIN_BLANK, SPECIAL };
static constexpr struct byte_kinds {
  uint8_t kind[256];
  constexpr byte_kinds() : kind()
  {
    for (int c = 0; c < 256; c++)
      kind[c] = !tx_asis(static_cast<unsigned char>(c)) || c == 0 ? SPECIAL
                : tx_blank(static_cast<unsigned char>(c))         ? PLAIN_BLANK
                                                                  : WORD;
  }
} bytes;

// The first byte from p on that is not a word's, or end: sixteen bytes at a
// time while no byte up to a space is met (every blank and special byte is
// one), then a byte at a time.
static inline const char* word_end(const char* p, const char* end)
{
#ifdef __SSE2__
  const __m128i space = _mm_set1_epi8(' ');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned low = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, space), v)));
    if (low) {
      p += __builtin_ctz(low);
      break;
    }
    p += 16;
  }
#endif
  while (p < end && bytes.kind[static_cast<unsigned char>(*p)] == WORD)
    p++;
  return p;
}

// memcpy of the few bytes of a word, without a call for the short ones.
static inline void copy_short(char* to, const char* from, size_t n)
{
  if (n >= 4 && n <= 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0 && n < 4) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  } else {
    std::memcpy(to, from, n);
  }
}

// tx_word a character at a time, with tx_getc's rules and its check for an
// ended file made once: a Ctrl-Z met on the way ends the word and every
// read after it.
[[gnu::noinline]] static int word_by_chars(FILE* fp, char* buf, size_t max)
{
  TextState& s = state();
  if (!s.ended.empty() && s.ended.count(fp) != 0) {
    buf[0] = '\0';
    return 0;
  }
  int c = next_char(s, fp);
  while (c != EOF && is_blank(c))
    c = next_char(s, fp);
  size_t n = 0;
  bool longer = false, nul = false;
  while (c != EOF && !is_blank(c)) {
    nul |= c == 0;
    if (n < max)
      buf[n++] = static_cast<char>(c);
    else
      longer = true;
    c = next_char(s, fp);
  }
  if (c != EOF)
    unread(c, fp);
  buf[n] = '\0';
  return nul ? TX_NULWORD : longer ? -1 : static_cast<int>(n);
}

int tx_word(FILE* fp, char* buf, size_t max)
{
  if (fp == stdin)
    std::fflush(stdout);
  // The readers of long files take every byte here. A word that ends inside
  // the stream's buffer, between blanks other than CR, is taken from there
  // at once; anything else (the buffer's end, a CR, a Ctrl-Z, a NUL, a
  // stream that may have ended) goes a character at a time from the word's
  // start.
  const char* p;
  const char* end = tx_buffered(fp, &p);
  if (p < end) {
    while (p < end && bytes.kind[static_cast<unsigned char>(*p)] == PLAIN_BLANK)
      p++;
    const char* w = p;
    p = word_end(p, end);
    if (p > w && p < end && bytes.kind[static_cast<unsigned char>(*p)] == PLAIN_BLANK) {
      const size_t len = static_cast<size_t>(p - w);
      const size_t n = len < max ? len : max;
      copy_short(buf, w, n);
      buf[n] = '\0';
      tx_consume(fp, p);
      return len > max ? -1 : static_cast<int>(n);
    }
    tx_consume(fp, w);
  }
  return word_by_chars(fp, buf, max);
}

void tx_setkeyboard(tx_keyboard keys)
{
  state().keys = keys;
}

int tx_line(FILE* fp, char* buf, size_t max)
{
  if (fp == stdin) {
    std::fflush(stdout);
    if (state().keys != nullptr && state().ended.count(fp) == 0 && !std::feof(fp)) {
      int n = state().keys(buf, max);
      if (n != TX_FROM_STDIN)
        return n;
    }
  }
  int c = tx_getc(fp);
  if (c == EOF) {
    buf[0] = '\0';
    return -1;
  }
  size_t n = 0;
  bool cut = false;
  while (c != EOF && c != '\n') {
    if (n < max)
      buf[n++] = static_cast<char>(c);
    else
      cut = true;
    c = tx_getc(fp);
  }
  // A line cut short must not end in the first half of a two-byte character.
  if (cut) {
    size_t i = 0;
    while (i < n) {
      size_t width = tx_sjislead(static_cast<unsigned char>(buf[i])) ? 2 : 1;
      if (i + width > n)
        break;
      i += width;
    }
    n = i;
  }
  buf[n] = '\0';
  return static_cast<int>(n);
}

int tx_answer(char* buf, size_t max)
{
  char line[1024];
  if (tx_line(stdin, line, sizeof line - 1) < 0) {
    buf[0] = '\0';
    return -1;
  }
  char* word = line;
  while (is_blank(static_cast<unsigned char>(*word)))
    word++;
  size_t n = 0;
  while (word[n] != '\0' && !is_blank(static_cast<unsigned char>(word[n])))
    n++;
  word[n] = '\0';
  n = tx_sjiscut(word, n < max ? n : max);
  std::memcpy(buf, word, n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

const char* tx_pathstem(const char* path, size_t* length)
{
  const char* begin = path;
  for (const char* q = path; *q != '\0'; q++) {
    if (tx_sjislead(static_cast<unsigned char>(*q)) && q[1] != '\0')
      q++;
    else if (*q == '/' || *q == '\\')
      begin = q + 1;
  }
  const char* end = begin;
  while (*end != '\0' && *end != '.') {
    if (tx_sjislead(static_cast<unsigned char>(*end)) && end[1] != '\0')
      end++;
    end++;
  }
  *length = static_cast<size_t>(end - begin);
  return begin;
}

void tx_err(const char* fmt, ...)
{
  std::fflush(stdout);
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
}

int tx_sjislead(unsigned char c)
{
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

size_t tx_sjiscut(const char* s, size_t max)
{
  size_t i = 0;
  while (s[i] != '\0') {
    // A lead byte right before the terminator counts as one byte, so i does not step past the end.
    size_t width = (tx_sjislead(static_cast<unsigned char>(s[i])) && s[i + 1] != '\0') ? 2 : 1;
    if (i + width > max)
      break;
    i += width;
  }
  return i;
}

int tx_samefile(const char* a, const char* b)
{
  struct stat sa, sb;
  if (stat(a, &sa) != 0 || stat(b, &sb) != 0)
    return 0;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void tx_keymsg(FILE* out, const tx_msg* table, size_t rows, const char* key)
{
  if (out == stderr)
    std::fflush(stdout);
  for (size_t i = 0; i < rows; i++) {
    if (std::strcmp(table[i].key, key) == 0) {
      std::fprintf(out, "%s\n", table[i].text);
      return;
    }
  }
  std::fprintf(out, "%s : ?\n", key);
}

namespace {

// The new file's name beside the old one: a short name of its own in the same
// folder, so that it fits wherever the old name fits.
constexpr char temp_name[] = ".qor-XXXXXX";

// Gives the new file the old one's owner, group and mode, as far as the
// rights allow: a group the user may not give keeps the new file's own group,
// and a mode that cannot be set leaves it to its owner alone.
void take_over(int fd, const struct stat& old)
{
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && errno == EPERM)
    (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  fchmod(fd, old.st_mode & 07777);
}

}  // namespace

int tx_beside(const char* path, tx_newfile* nf)
{
  nf->fp = nullptr;
  nf->temp = nullptr;
  nf->target = realpath(path, nullptr);
  if (nf->target == nullptr)
    nf->target = strdup(path);
  if (nf->target == nullptr)
    return -1;
  int fd = -1;
  struct stat st;
  bool exists = stat(nf->target, &st) == 0;
  // What a plain write would refuse is refused before anything is made: a
  // folder, and a file the user may not write (the user's own rights).
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
  } else if (!exists || faccessat(AT_FDCWD, nf->target, W_OK, AT_EACCESS) == 0) {
    const char* slash = std::strrchr(nf->target, '/');
    size_t folder = slash != nullptr ? static_cast<size_t>(slash - nf->target) + 1 : 0;
    nf->temp = static_cast<char*>(std::malloc(folder + sizeof temp_name));
    if (nf->temp != nullptr) {
      std::memcpy(nf->temp, nf->target, folder);
      std::memcpy(nf->temp + folder, temp_name, sizeof temp_name);
      fd = mkstemp(nf->temp);
    }
  }
  if (fd >= 0) {
    if (exists) {
      take_over(fd, st);
    } else {
      mode_t mask = umask(0);
      umask(mask);
      fchmod(fd, 0666 & ~mask);
    }
    nf->fp = fdopen(fd, "w");
    if (nf->fp != nullptr) {
      errno = 0;  // from here on errno tells only of the writes' failures
      return 0;
    }
    int reason = errno;
    close(fd);
    unlink(nf->temp);
    errno = reason;
  }
  int reason = errno;
  std::free(nf->temp);
  std::free(nf->target);
  nf->temp = nf->target = nullptr;
  errno = reason;
  return -1;
}

int tx_commit(tx_newfile* nf, int written)
{
  // The reason kept is that of the first step that failed.
  int reason = written != 0 ? 0 : (errno != 0 ? errno : EIO);
  auto step = [&reason](bool ok) {
    if (!ok && reason == 0)
      reason = errno != 0 ? errno : EIO;
  };
  step(std::fflush(nf->fp) == 0);
  step(std::ferror(nf->fp) == 0);
  step(fsync(fileno(nf->fp)) == 0);
  step(std::fclose(nf->fp) == 0);
  if (reason == 0)
    step(std::rename(nf->temp, nf->target) == 0);
  if (reason != 0)
    unlink(nf->temp);
  std::free(nf->temp);
  std::free(nf->target);
  nf->fp = nullptr;
  nf->temp = nf->target = nullptr;
  errno = reason;
  return reason == 0 ? 0 : -1;
}

FILE* tx_openout(const char* name, tx_output* out)
{
  struct stat st;
  out->name = name;
  out->existed = stat(name, &st) == 0;
  FILE* fp = tx_open(name, "w");
  if (fp != nullptr && fstat(fileno(fp), &out->made) != 0) {
    tx_close(fp);
    fp = nullptr;
  }
  return fp;
}

void tx_dropout(const tx_output* out)
{
  struct stat st;
  if (stat(out->name, &st) != 0 || st.st_dev != out->made.st_dev || st.st_ino != out->made.st_ino)
    return;
  struct stat link;
  if (!out->existed && lstat(out->name, &link) == 0 && S_ISREG(link.st_mode))
    unlink(out->name);
  else if (S_ISREG(st.st_mode))
    (void)truncate(out->name, 0);
}

int tx_closeout(FILE* fp)
{
  int err = 0;
  if (std::ferror(fp) != 0)
    err = errno != 0 ? errno : EIO;
  if (std::fflush(fp) != 0 && err == 0)
    err = errno != 0 ? errno : EIO;
  if (tx_close(fp) != 0 && err == 0)
    err = errno != 0 ? errno : EIO;
  return err;
}
