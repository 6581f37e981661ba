// The converter's run from its command line to its exit status.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "netconv.h"
#include "text.h"

namespace {

FILE* openwork(const char* mode)
{
  FILE* fp = tx_openwork(cv_workfile, mode);
  if (fp == nullptr)
    errcir_exit("main");
  return fp;
}

void writecircuit(const char* name, cr_circuit* c)
{
  // A circuit file that could not be written whole must not pass for one.
  tx_output out;
  FILE* fp = tx_openout(name, &out);
  if (fp == nullptr)
    errcir_exit("main");
  errno = 0;
  cr_write(fp, c);
  if (int err = tx_closeout(fp)) {
    tx_dropout(&out);
    cv_writefail(name, err);
  }
}

// Reading the work file back: a list that the reader could not read whole
// ends the run after the reader's report, before any output.
void readwhole(unsigned long errors)
{
  if (lt_rderrors() != errors)
    std::exit(1);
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
  FILE* fp = openwork("r");
  unsigned long errors = lt_rderrors();
  lt_read(fp, list);
  tx_close(fp);
  readwhole(errors);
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
  fp = openwork("w");
  errno = 0;
  cr_write(fp, c);
  if (int err = tx_closeout(fp))
    cv_writefail(cv_workfile, err);
  cr_delcir(c);

  // Reading the circuit back joins the nets that carry one name.
  fp = openwork("r");
  errors = lt_rderrors();
  c = cr_read(fp);
  tx_close(fp);
  readwhole(errors);
  if (c == nullptr)
    errcir_exit("main");
  delemp(c);

  writecircuit(circuit, c);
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
