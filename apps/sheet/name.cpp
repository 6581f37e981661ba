// The name command and its prompts on text line 25.
#include <cstdio>
#include <string>

#include "commands.h"
#include "graphics.h"
#include "pick.h"
#include "render.h"
#include "text.h"

namespace {

const size_t name_max = 99;  // bytes of a typed name

// Asks until a usable name is typed; false at the end of the input.
bool ask(const char* hint, const char* prompt, std::string& name)
{
  for (;;) {
    std::printf("%c[>5l", 27);
    std::printf("%c[25;23H", 27);
    std::printf("%s", hint);
    std::printf("%c[25;1H", 27);
    std::printf("%s", prompt);
    char word[1024];
    int length = tx_answer(word, sizeof word - 1);
    if (length < 0)
      return false;
    if (length == 0)
      continue;
    std::string typed(word, length);
    // A double quote could be written in neither form of a name.
    if (typed.find('"') != std::string::npos)
      continue;
    name.assign(typed, 0, tx_sjiscut(typed.c_str(), name_max));
    return true;
  }
}

void done()
{
  std::printf("%c[2J", 27);
  std::printf("%c[>5h", 27);
}

}  // namespace

void namele(ele* e)
{
  std::string name;
  bool typed = ask("（素子名を消す場合は，? を入力してください．）", "素子名＝", name);
  drwele(e, ' ', 0);
  if (typed)
    e->instance = name;
  drwele(e, ' ', 7);
  done();
}

void namlin(lin* w)
{
  std::string name;
  bool typed = ask("（信号名を消す場合は，? を入力してください．）", "信号名＝", name);
  drwlin(w, 0);
  if (typed)
    w->name = name;
  drwlin(w, 7);
  done();
}

void cmdnam(int16_t* x, int16_t* y, int16_t* flags)
{
  clkcmd(x, y, flags, btnnam, [](int16_t dx, int16_t dy) {
    ele* e;
    lin* w;
    nrselin(dx, dy, e, w);
    if (e != nullptr) {
      drwele(e, ' ', 2);
      namele(e);
    } else if (w != nullptr) {
      drwlin(w, 2);
      namlin(w);
    }
  });
}
