#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

// A file holding the given bytes, opened for reading through tx_open.
FILE* file_of(const std::string& bytes)
{
  std::string path = ::testing::TempDir() + "text_test.txt";
  // Binary mode keeps the C library from translating the line ends that the cases depend on.
  FILE* w = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), w);
  std::fclose(w);
  return tx_open(path.c_str(), "r");
}

std::string read_all(FILE* fp)
{
  std::string out;
  for (int c = tx_getc(fp); c != EOF; c = tx_getc(fp))
    out += static_cast<char>(c);
  return out;
}

TEST(TextFile, LineEndsAndCtrlZ)
{
  // The Ctrl-Z row splits its literal because \x1Acd would be read as one long hex escape; its 6
  // bytes include the part behind the Ctrl-Z.
  struct {
    const char* name;
    std::string bytes;
    std::string read;
  } rows[] = {
      {"crlf becomes lf", "a\r\nb\r\n", "a\nb\n"},
      {"lone cr stays", "a\rb\r", "a\rb\r"},
      {"cr cr lf keeps the first", "a\r\r\n", "a\r\n"},
      {"ctrl-z ends the file", std::string("ab\x1A" "cd\n", 6), "ab"},
  };
  for (const auto& row : rows) {
    FILE* fp = file_of(row.bytes);
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), row.read) << row.name;
    tx_close(fp);
  }
}

TEST(TextFile, CtrlZEndsTheStreamForGood)
{
  FILE* fp = file_of(std::string("x\x1Ay", 3));
  EXPECT_EQ(tx_getc(fp), 'x');
  EXPECT_EQ(tx_getc(fp), EOF);
  // The y behind the Ctrl-Z is still unread, so a second EOF shows that the end is remembered.
  EXPECT_EQ(tx_getc(fp), EOF);
  char word[8];
  EXPECT_EQ(tx_word(fp, word, 7), 0);
  tx_close(fp);

  // The same FILE* handed out again is a new stream.
  FILE* again = file_of("z");
  EXPECT_EQ(tx_getc(again), 'z');
  tx_close(again);
}

TEST(TextFile, EveryOpenIsANewIdentity)
{
  FILE* a = file_of("1");
  uint64_t first = tx_ident(a);
  tx_close(a);
  FILE* b = file_of("2");
  // b may get the same FILE* that a had, so the pointer alone could not tell them apart.
  EXPECT_NE(tx_ident(b), first);
  EXPECT_NE(tx_ident(b), 0u);
  tx_close(b);
  EXPECT_EQ(tx_ident(stdin), 0u);
}

TEST(TextFile, WordsAndTheirLimit)
{
  FILE* fp = file_of("  ab\tcdefgh\r\n\nxyz");
  char word[5];
  EXPECT_EQ(tx_word(fp, word, 4), 2);
  EXPECT_STREQ(word, "ab");
  EXPECT_EQ(tx_word(fp, word, 4), -1);  // too long: the first four kept, the rest read
  EXPECT_STREQ(word, "cdef");
  EXPECT_EQ(tx_word(fp, word, 4), 3);
  EXPECT_STREQ(word, "xyz");
  EXPECT_EQ(tx_word(fp, word, 4), 0);
  tx_close(fp);
}

// A NUL byte anywhere in a word makes it a bad word, short or long, read to
// its end; the words around it read as ever.
TEST(TextFile, WordsHoldingANulByteAreBad)
{
  const std::string text("ab\0c next \0 x\0 longer\0word last", 31);
  FILE* fp = file_of(text);
  char word[5];
  EXPECT_EQ(tx_word(fp, word, 4), TX_NULWORD);
  EXPECT_EQ(std::string(word, 4), std::string("ab\0c", 4));
  EXPECT_EQ(tx_word(fp, word, 4), 4);
  EXPECT_STREQ(word, "next");
  EXPECT_EQ(tx_word(fp, word, 4), TX_NULWORD);  // the NUL alone
  EXPECT_EQ(tx_word(fp, word, 4), TX_NULWORD);  // at the end of a word
  EXPECT_EQ(tx_word(fp, word, 4), TX_NULWORD);  // past the limit too
  EXPECT_EQ(tx_word(fp, word, 4), 4);
  EXPECT_STREQ(word, "last");
  EXPECT_EQ(tx_word(fp, word, 4), 0);
  tx_close(fp);
}

// Words follow the text rules byte for byte: the byte that ends a word is
// left for the next reader, as tx_getc gives it.
TEST(TextFile, WordsLeaveTheTextRulesBytes)
{
  struct {
    const char* name;
    std::string bytes;
    std::string word;
    std::string rest;
  } rows[] = {
      {"lf stays", "ab\ncd", "ab", "\ncd"},
      {"crlf gives lf", "ab\r\ncd", "ab", "\ncd"},
      {"lone cr ends the word and stays", "ab\rcd", "ab", "\rcd"},
      {"cr cr lf", "ab\r\r\ncd", "ab", "\r\ncd"},
      {"blanks first", " \t\v\f\r\nab cd", "ab", " cd"},
      {"ctrl-z ends the word and the file", std::string("ab\x1A" "cd", 5), "ab", ""},
      {"ctrl-z before the word", std::string(" \x1A" "ab", 4), "", ""},
  };
  for (const auto& row : rows) {
    FILE* fp = file_of(row.bytes);
    ASSERT_NE(fp, nullptr);
    char word[8];
    EXPECT_EQ(tx_word(fp, word, 7), static_cast<int>(row.word.size())) << row.name;
    EXPECT_EQ(std::string(word), row.word) << row.name;
    EXPECT_EQ(read_all(fp), row.rest) << row.name;
    EXPECT_EQ(tx_word(fp, word, 7), 0) << row.name;
    tx_close(fp);
  }
}

// Long texts read by words and characters in turn against the rules
// applied by hand: words of every length around sixteen bytes and past the
// limit, two-byte characters, control bytes inside words, every blank, CR LF
// and lone CRs, across many refills of the stream's buffer; a Ctrl-Z last.
TEST(TextFile, WordsOfLongTextsFollowTheRules)
{
  std::mt19937 rng(5);
  const std::string blanks[] = {" ", "\t", "\n", "\v", "\f", "\r\n", "\r", "  \n"};
  for (int round = 0; round < 4; round++) {
    std::string text;
    while (text.size() < 40000) {
      size_t len = rng() % 4 == 0 ? rng() % 60 : rng() % 20;
      for (size_t i = 0; i < len; i++) {
        unsigned k = rng() % 40;
        text += k == 0   ? '\x01'
                : k == 1 ? '\x81'
                : k == 2 ? '\xfc'
                : k == 3 ? '\0'
                         : static_cast<char>('a' + k % 26);
      }
      text += blanks[rng() % 8];
    }
    if (round == 3)
      text += std::string("tail\x1A" "gone", 9);
    // The rules on the string: CR LF read as LF, a Ctrl-Z ends everything.
    std::string chars;
    for (size_t i = 0; i < text.size(); i++) {
      if (text[i] == '\x1A')
        break;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        continue;
      chars += text[i];
    }
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    FILE* fp = file_of(text);
    size_t at = 0;
    for (int step = 0; !HasFailure(); step++) {
      if (step % 7 == 3) {  // a character between the words now and then
        int c = tx_getc(fp);
        ASSERT_EQ(c, at < chars.size() ? static_cast<unsigned char>(chars[at]) : EOF) << at;
        if (c == EOF)
          break;
        at++;
        continue;
      }
      const size_t max = step % 2 ? 7 : 39;
      while (at < chars.size() && blank(chars[at]))
        at++;
      size_t from = at;
      while (at < chars.size() && !blank(chars[at]))
        at++;
      std::string want = chars.substr(from, std::min(at - from, max));
      const bool nul = chars.substr(from, at - from).find('\0') != std::string::npos;
      char word[40];
      int n = tx_word(fp, word, max);
      ASSERT_EQ(n, nul ? TX_NULWORD : at - from > max ? -1 : static_cast<int>(want.size())) << from;
      ASSERT_EQ(std::string(word, want.size()), want) << from;
      if (from == at && at == chars.size())
        break;
    }
    EXPECT_EQ(tx_getc(fp), EOF);
    tx_close(fp);
  }
}

TEST(TextFile, CharactersOfLongTextsFollowTheRules)
{
  // CR LF pairs, lone CRs and a Ctrl-Z on both sides of every buffer edge
  // (4096 bytes here, or any power of two below), read by tx_getc and by
  // readers taking the plain bytes of the buffer's view.
  std::mt19937 rng(11);
  for (int round = 0; round < 3; round++) {
    std::string text;
    while (text.size() < 20000) {
      unsigned k = rng() % 16;
      text += k == 0 ? "\r\n" : k == 1 ? "\r" : k == 2 ? "\n" : std::string(1, static_cast<char>('a' + k));
    }
    if (round == 2)
      text.insert(8191, std::string("\x1A", 1));
    std::string chars;
    for (size_t i = 0; i < text.size() && text[i] != '\x1A'; i++) {
      if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n')
        chars += text[i];
    }
    FILE* fp = file_of(text);
    std::string got;
    for (int step = 0;; step++) {
      if (round == 1 && step % 3 == 0) {
        const char* p;
        const char* end = tx_buffered(fp, &p);
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\x1A' && q - p < 50)
          got += *q++;
        tx_consume(fp, q);
        continue;
      }
      int c = tx_getc(fp);
      if (c == EOF)
        break;
      got += static_cast<char>(c);
    }
    EXPECT_TRUE(got == chars) << round;
    const char* p;
    EXPECT_EQ(tx_buffered(fp, &p), p);  // nothing is left to see
    EXPECT_EQ(tx_getc(fp), EOF);
    tx_close(fp);
  }
}

TEST(TextFile, LinesCutOnACharacterBoundary)
{
  // "素子" in Shift-JIS is four bytes; a cut at three keeps one character.
  FILE* fp = file_of("\x91\x66\x8E\x71\nab\n");
  char line[8];
  EXPECT_EQ(tx_line(fp, line, 3), 2);
  EXPECT_STREQ(line, "\x91\x66");
  // The dropped tail of the first line was read up to its newline, so this call starts at ab.
  EXPECT_EQ(tx_line(fp, line, 3), 2);
  EXPECT_STREQ(line, "ab");
  EXPECT_EQ(tx_line(fp, line, 3), -1);
  tx_close(fp);
}

TEST(TextFile, ShiftJisCut)
{
  EXPECT_EQ(tx_sjiscut("abc", 2), 2u);
  EXPECT_EQ(tx_sjiscut("\x91\x66" "a", 1), 0u);
  // The character needs bytes 1 and 2, so with two bytes allowed only the a fits.
  EXPECT_EQ(tx_sjiscut("a\x91\x66", 2), 1u);
  EXPECT_EQ(tx_sjiscut("a\x91\x66", 3), 3u);
  EXPECT_EQ(tx_sjiscut("\xB1\xB2", 1), 1u);  // half-width kana are single bytes
}

TEST(TextFile, TypedAnswers)
{
  std::string path = ::testing::TempDir() + "text_answers.txt";
  FILE* w = std::fopen(path.c_str(), "wb");
  std::fputs(" \t\n  abc def\nab\x91\x66\x8E\x71 z\nabcdefgh\n", w);
  std::fclose(w);
  ASSERT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
  char buf[6];
  EXPECT_EQ(tx_answer(buf, 5), 0);
  EXPECT_EQ(tx_answer(buf, 5), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(tx_answer(buf, 5), 4);  // the cut falls inside the second character
  EXPECT_STREQ(buf, "ab\x91\x66");
  EXPECT_EQ(tx_answer(buf, 5), 5);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(tx_answer(buf, 5), -1);
}

TEST(TextFile, PathStem)
{
  struct {
    const char* path;
    const char* stem;
  } cases[] = {
      {"dir/sub\\name.sym", "name"},
      {"name", "name"},
      {"a.b.c", "a"},
      {"dir/", ""},
      {"\x83\x5C.sym", "\x83\x5C"},  // a trail byte 0x5C is no separator
      {"x/\x83", "\x83"},            // a lone lead byte at the end
  };
  for (const auto& c : cases) {
    size_t n;
    const char* begin = tx_pathstem(c.path, &n);
    EXPECT_EQ(std::string(begin, n), c.stem) << c.path;
  }
}

TEST(TextFile, KeyedMessages)
{
  const tx_msg table[] = {{"main", "first"}, {"main", "second"}, {"chkarg 1", "arg"}};
  testing::internal::CaptureStdout();
  tx_keymsg(stdout, table, 3, "main");
  tx_keymsg(stdout, table, 3, "chkarg 1");
  // Keys match whole: chkarg is not taken for chkarg 1.
  tx_keymsg(stdout, table, 3, "chkarg");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "first\narg\nchkarg : ?\n");
}

TEST(TextFile, SameFile)
{
  std::string a = ::testing::TempDir() + "same_a";
  std::string b = ::testing::TempDir() + "same_b";
  std::fclose(std::fopen(a.c_str(), "w"));
  std::fclose(std::fopen(b.c_str(), "w"));
  EXPECT_EQ(tx_samefile(a.c_str(), a.c_str()), 1);
  EXPECT_EQ(tx_samefile(a.c_str(), (::testing::TempDir() + "./same_a").c_str()), 1);
  EXPECT_EQ(tx_samefile(a.c_str(), b.c_str()), 0);
  EXPECT_EQ(tx_samefile(a.c_str(), "/no/such/file"), 0);
}

}  // namespace

#include <dirent.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

namespace {

// A fresh folder for one test's files.
std::string new_folder()
{
  std::string name = ::testing::TempDir() + "beside.XXXXXX";
  return std::string(mkdtemp(name.data())) + "/";
}

void put(const std::string& path, const std::string& bytes, mode_t mode)
{
  FILE* fp = std::fopen(path.c_str(), "w");
  std::fputs(bytes.c_str(), fp);
  std::fclose(fp);
  chmod(path.c_str(), mode);
}

std::string bytes_of(const std::string& path)
{
  std::string out;
  FILE* fp = std::fopen(path.c_str(), "r");
  if (fp == nullptr)
    return "(none)";
  for (int c = std::fgetc(fp); c != EOF; c = std::fgetc(fp))
    out += static_cast<char>(c);
  std::fclose(fp);
  return out;
}

std::set<std::string> names_in(const std::string& folder)
{
  std::set<std::string> names;
  DIR* d = opendir(folder.c_str());
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.insert(e->d_name);
  closedir(d);
  return names;
}

mode_t mode_of(const std::string& path)
{
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Writes "new" through tx_beside and tx_commit; spoil may break the stream.
int replace(const std::string& path, int written = 1, void (*spoil)(FILE*) = nullptr)
{
  tx_newfile nf;
  if (tx_beside(path.c_str(), &nf) != 0)
    return -2;
  std::fputs("new", nf.fp);
  if (spoil != nullptr)
    spoil(nf.fp);
  return tx_commit(&nf, written);
}

TEST(TextFile, ReplacedWholeWithTheOldPermissions)
{
  std::string dir = new_folder();
  put(dir + "f", "old", 0640);
  EXPECT_EQ(replace(dir + "f"), 0);
  EXPECT_EQ(bytes_of(dir + "f"), "new");
  EXPECT_EQ(mode_of(dir + "f"), 0640u);

  // A file not there yet gets what a plain create gives.
  mode_t mask = umask(027);
  EXPECT_EQ(replace(dir + "g"), 0);
  umask(mask);
  EXPECT_EQ(bytes_of(dir + "g"), "new");
  EXPECT_EQ(mode_of(dir + "g"), 0640u);

  // Through a link the target is replaced and the link stays.
  put(dir + "t", "old", 0604);
  ASSERT_EQ(symlink("t", (dir + "l").c_str()), 0);
  EXPECT_EQ(replace(dir + "l"), 0);
  struct stat st;
  ASSERT_EQ(lstat((dir + "l").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(bytes_of(dir + "t"), "new");
  EXPECT_EQ(mode_of(dir + "t"), 0604u);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"f", "g", "l", "t"}));
}

TEST(TextFile, AFailedReplacementLeavesTheOldFileAlone)
{
  struct {
    const char* name;
    int written;
    void (*spoil)(FILE*);
  } rows[] = {
      {"the caller's writes failed", 0, nullptr},
      // Reading a stream opened for writing sets its error flag.
      {"the stream shows an error", 1, [](FILE* fp) { std::fgetc(fp); }},
      {"the flush and the close fail", 1, [](FILE* fp) { close(fileno(fp)); }},
  };
  for (const auto& row : rows) {
    std::string dir = new_folder();
    put(dir + "f", "old", 0644);
    EXPECT_EQ(replace(dir + "f", row.written, row.spoil), -1) << row.name;
    EXPECT_EQ(bytes_of(dir + "f"), "old") << row.name;
    EXPECT_EQ(names_in(dir), std::set<std::string>{"f"}) << row.name;
  }

  // A folder is refused before anything is made; a missing folder gets no
  // new file at all. The reason is left in errno.
  std::string dir = new_folder();
  ASSERT_EQ(mkdir((dir + "d").c_str(), 0755), 0);
  EXPECT_EQ(replace(dir + "d"), -2);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(names_in(dir), std::set<std::string>{"d"});
  EXPECT_EQ(replace(dir + "none/f"), -2);
  EXPECT_EQ(errno, ENOENT);
}

// Every name the file system takes can be replaced, the longest too: the new
// file beside it has a short name of its own.
TEST(TextFile, TheLongestNameIsReplaced)
{
  std::string dir = new_folder();
  long max = pathconf(dir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(max, 8);
  for (long length : {max - 6, max}) {
    std::string path = dir + std::string(static_cast<size_t>(length), 'n');
    put(path, "old", 0644);
    EXPECT_EQ(replace(path), 0) << length;
    EXPECT_EQ(bytes_of(path), "new") << length;
    unlink(path.c_str());
  }
  EXPECT_TRUE(names_in(dir).empty());
}

// Runs body in a child as the unprivileged user 65534 when the test runs as
// root, else as the user it runs as; the child's exit status, or -1 when the
// user cannot be changed.
int as_user(const std::function<int()>& body)
{
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 99)
    return -1;
  return WEXITSTATUS(status);
}

// A folder that the unprivileged user may write into, outside the test's own
// scratch folder (which only its owner can enter).
std::string open_folder()
{
  char name[] = "/tmp/qorrights.XXXXXX";
  if (mkdtemp(name) == nullptr)
    return "";
  chmod(name, 0777);
  return std::string(name) + "/";
}

// A file the user may not write is refused, as a plain write would refuse
// it, although the folder would let a new file replace it.
TEST(TextFile, AFileTheUserMayNotWriteIsRefused)
{
  std::string dir = open_folder();
  ASSERT_FALSE(dir.empty());
  put(dir + "f", "old", 0444);
  int status = as_user([&] {
    if (replace(dir + "f") != -2)
      return 1;
    return errno == EACCES ? 0 : 2;
  });
  std::set<std::string> left = names_in(dir);
  std::string kept = bytes_of(dir + "f");
  unlink((dir + "f").c_str());
  rmdir(dir.c_str());
  if (status < 0)
    GTEST_SKIP() << "cannot run as the unprivileged user 65534 here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(left, std::set<std::string>{"f"});
}

// The new file keeps the old one's owner and group where the rights allow.
TEST(TextFile, OwnerAndGroupAreKept)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "only root may give a file to another user: not run as root";
  std::string dir = new_folder();
  put(dir + "f", "old", 0640);
  ASSERT_EQ(chown((dir + "f").c_str(), 65534, 65534), 0);
  EXPECT_EQ(replace(dir + "f"), 0);
  struct stat st;
  ASSERT_EQ(stat((dir + "f").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(bytes_of(dir + "f"), "new");
}

}  // namespace
