// The editor's keyed messages and its out-of-memory end.
#include <cstdlib>
#include <iterator>

#include "sheet.h"
#include "text.h"

namespace {

const tx_msg messages[] = {
    {"main", "qorsheet <symbol library file> <drawing file>"},
    {"edtlin", "この端子は既に信号線と結ばれています．"},
    {"inpdrw 1", "回路図ファイルの名前がまちがっています．"},
    {"inplib 1", "シンボルファイルがありません．"},
    {"inplib 2", "シンボルの数が多すぎます． 210 以下にしてください．"},
};

}  // namespace

void errdrw(const char* key)
{
  tx_keymsg(stdout, messages, std::size(messages), key);
}

void errmem()
{
  tx_err("メモリが足りません．");
  std::exit(1);
}
