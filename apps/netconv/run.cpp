// The converter's run from its command line to its exit status.
#include <cstdio>
#include <new>

#include "netconv.h"
#include "text.h"

namespace {

FILE* openwork(const char* name, const char* mode)
{
  FILE* fp = tx_open(name, mode);
  if (fp == nullptr)
    errcir_exit("main");
  return fp;
}

// A failed write shows at the latest when the file is closed.
void closeout(FILE* fp)
{
  bool failed = std::ferror(fp) != 0;
  if (tx_close(fp) != 0 || failed)
    errcir_exit("main");
}

int convert(int argc, char** argv)
{
  inicnv();
  std::fputs("データを入力中です。\n", stdout);
  if (argc != 3)
    errcir_exit("main");
  const char* drawing = argv[1];
  const char* circuit = argv[2];
  // The work file and the circuit file are both written: neither may be the
  // drawing that is still to be read.
  if (tx_samefile(drawing, circuit) || tx_samefile(drawing, cv_workfile))
    errcir_exit("main");

  cnvdrw(drawing);
  lt_var list = nullptr;
  lt_newvar(&list);
  FILE* fp = openwork(cv_workfile, "r");
  lt_read(fp, list);
  tx_close(fp);
  lt_cell* d = lt_getvar(list);

  cr_circuit* c = makcir(d);
  std::fputs("信号データの変換をしています。\n", stdout);
  maksig(c, d);
  std::fputs("素子データの変換をしています。\n", stdout);
  cnvele(c, d);
  chknam(c);
  lt_delvar(&list);
  cv = cv_state();

  std::fputs("データを出力しています。\n", stdout);
  fp = openwork(cv_workfile, "w");
  cr_write(fp, c);
  closeout(fp);
  cr_delcir(c);

  // Reading the circuit back joins the nets that carry one name.
  fp = openwork(cv_workfile, "r");
  c = cr_read(fp);
  tx_close(fp);
  if (c == nullptr)
    errcir_exit("main");
  delemp(c);

  fp = openwork(circuit, "w");
  cr_write(fp, c);
  closeout(fp);
  return 0;
}

}  // namespace

int cv_main(int argc, char** argv)
{
  try {
    return convert(argc, argv);
  } catch (const std::bad_alloc&) {
    tx_err("メモリが足りません．\n");
    return 1;
  }
}
