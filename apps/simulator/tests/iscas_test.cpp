// Real-world check: ISCAS-85 netlists run through qorrun with random input
// vectors, each vector's settled outputs compared with an independent
// evaluation of the netlist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "iscas_helper.h"
#include "testkit.h"

namespace fs = std::filesystem;

namespace {

// Each case converts one netlist into input files for qorrun, runs the program once over the whole
// sequence of vectors, then samples its trace once per period. Expected values are computed
// straight from the netlist, so conversion mistakes show up as well as simulator ones. No clock or
// state is passed, so a case needs a netlist without DFFs.
struct iscas_case {
  const char* name;
  size_t vectors;
};

void PrintTo(const iscas_case& c, std::ostream* os) { *os << c.name << ", " << c.vectors << " vectors"; }

class iscas85 : public ::testing::TestWithParam<iscas_case> {};

TEST_P(iscas85, OutputsMatchAnIndependentEvaluation)
{
  const iscas_case& c = GetParam();
  const char* bin = std::getenv("QOR_BIN");
  if (!bin)
    bin = QOR_SIM_BIN;
  if (std::string missing = corpus_missing(); !missing.empty())
    GTEST_SKIP() << missing;
  fs::path bench = fs::path(corpus_dir()) / (std::string(c.name) + ".bench");
  iscas_netlist n;
  ASSERT_EQ(iscas_read(bench.string(), n), "");

  // Must exceed the longest settling time at the default delay of 1, since outputs are sampled
  // just before the next vector.
  const int32_t period = 200;
  auto vectors = iscas_vectors(n, c.vectors, 12345);
  iscas_files f = iscas_convert(n, c.name);
  fs::path dir = fs::temp_directory_path() / ("qoriscas-" + std::string(c.name) + "-" + std::to_string(getpid()));
  std::string cmd = iscas_scratch(dir, f, "e\n", iscas_pattern(n, vectors, period), bin);
  ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "stdout") << slurp(dir / "stderr");
  EXPECT_EQ(slurp(dir / "stderr"), "");

  auto got = iscas_outputs(slurp(dir / "out"), c.name, n, vectors.size(), period);
  size_t wrong = 0;
  for (size_t k = 0; k < vectors.size(); k++) {
    iscas_values v = iscas_eval(n, vectors[k]);
    std::string want;
    for (const auto& o : n.outputs)
      want += v.at(o) ? '1' : '0';
    // The count rises only on a mismatch: the first three are printed, a fourth is just counted.
    if (got[k] != want && wrong++ < 3)
      ADD_FAILURE() << c.name << " vector " << k << ": got " << got[k] << ", want " << want;
  }
  EXPECT_EQ(wrong, 0u);
  // Reached after mismatches too, but a failed ASSERT above returns first and leaves the folder.
  fs::remove_all(dir);
}

// The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(corpus, iscas85,
                         ::testing::Values(iscas_case{"c17", 300}, iscas_case{"c432", 300}, iscas_case{"c499", 300},
                                           iscas_case{"c880", 300}, iscas_case{"c1355", 200},
                                           iscas_case{"c6288", 100}, iscas_case{"c7552", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
