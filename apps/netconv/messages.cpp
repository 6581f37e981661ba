// The converter's messages: several texts may share a key, each ends in its
// own newline, and a key without texts prints nothing.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "netconv.h"
#include "text.h"

namespace {

const tx_msg errtab[] = {
    {"main", "回路図ファイル，接続ファイルの指定が間違っています．\n"},
    {"main", "qornet <drawing file> <circuit file>\n"},
    {"makcir", "回路図ファイルに回路名がありません．\n"},
    {"entter", "入力端子または出力端子に名前が付いていません．\n"},
    {"check1", "同じ名前の入出力端子があります．\n"},
    {"check2", "同じ名前の素子があります．\n"},
};

void errkey(const tx_msg& m)
{
  tx_err("%s", m.text);
}

}  // namespace

void errcir(const char* key)
{
  for (const tx_msg& m : errtab)
    if (std::strcmp(m.key, key) == 0)
      errkey(m);
}

void errcir_exit(const char* key)
{
  errcir(key);
  std::exit(1);
}

void cv_writefail(const char* name, int err)
{
  tx_err("%s に書き込めません：%s\n", name, std::strerror(err != 0 ? err : EIO));
  std::exit(1);
}
