include(GoogleTest)

# Shared build settings of every target of the suite.
#
# Messages are written in the sources as UTF-8 and compiled to the bytes the
# programs print (code page 932). Floating-point contraction is off so that
# coordinates truncate exactly as computed step by step.
set(QOR_COMPILE_OPTIONS
  -Wall -Wextra
  -finput-charset=UTF-8 -fexec-charset=CP932
  -ffp-contract=off)
set(QOR_LINK_OPTIONS)
if(QOR_SANITIZE)
  list(APPEND QOR_COMPILE_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  list(APPEND QOR_LINK_OPTIONS -fsanitize=address,undefined)
endif()

function(qor_options target)
  target_compile_options(${target} PRIVATE ${QOR_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE ${QOR_LINK_OPTIONS})
endfunction()

# qor_library(name SOURCES ... [LIBS ...]): a static library whose headers sit in its folder.
function(qor_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  qor_options(${name})
endfunction()

# Where `cmake --install` puts the programs and the fonts, below the prefix.
set(QOR_INSTALL_BIN bin)
set(QOR_INSTALL_FONTS share/qor/fonts)

# qor_program(name SOURCES ... [LIBS ...]): an executable in bin/, installed.
function(qor_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  qor_options(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${QOR_INSTALL_BIN})
endfunction()

# The ISCAS netlists are outside data, read where they lie: beside the project
# in ../shared/corpus/iscas, or wherever QOR_CORPUS points (in the environment
# at configure time, or as a cache setting). Tests that need them skip when the
# folder is absent.
if(DEFINED ENV{QOR_CORPUS})
  set(qor_corpus_default $ENV{QOR_CORPUS})
else()
  get_filename_component(qor_corpus_default ${CMAKE_SOURCE_DIR}/../shared/corpus/iscas ABSOLUTE)
endif()
set(QOR_CORPUS ${qor_corpus_default} CACHE PATH "Folder of the ISCAS .bench netlists")
if(NOT IS_DIRECTORY ${QOR_CORPUS})
  message(STATUS "ISCAS corpus not found at ${QOR_CORPUS}: its tests will be skipped (set QOR_CORPUS to a copy)")
endif()

# Every test program starts with the places of the build in its environment
# (QOR_BIN, QOR_SOURCE, QOR_FONT_DIR, QOR_CORPUS), unless they are set already,
# and a scratch folder of its own; child processes that a test starts inherit them.
file(WRITE ${CMAKE_BINARY_DIR}/qor_testenv.cpp.in [==[
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
namespace {
// Each test process gets a scratch folder of its own (TEST_TMPDIR, which
// testing::TempDir() gives), so that tests run side by side never share a file.
std::string scratch;
int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
  return std::remove(path);
}
void remove_scratch()
{
  const char* owner = std::getenv("QOR_TEST_OWNER");
  if (!scratch.empty() && owner != nullptr && getpid() == std::atoi(owner))
    nftw(scratch.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}
struct TestEnvironment {
  TestEnvironment()
  {
    setenv("QOR_BIN", "@CMAKE_BINARY_DIR@/bin", 0);
    setenv("QOR_SOURCE", "@CMAKE_SOURCE_DIR@", 0);
    setenv("QOR_FONT_DIR", "@QOR_FONT_DIR@", 0);
    setenv("QOR_CORPUS", "@QOR_CORPUS@", 0);
    char name[] = "/tmp/qortest.XXXXXX";
    if (mkdtemp(name) != nullptr) {
      scratch = name;
      setenv("TEST_TMPDIR", (scratch + "/").c_str(), 1);
      setenv("QOR_TEST_OWNER", std::to_string(getpid()).c_str(), 1);
      std::atexit(remove_scratch);
    }
  }
} test_environment;
}  // namespace
]==])
configure_file(${CMAKE_BINARY_DIR}/qor_testenv.cpp.in ${CMAKE_BINARY_DIR}/qor_testenv.cpp @ONLY)

# qor_gtest(name SOURCES ... [LIBS ...]): a GoogleTest program registered with CTest.
function(qor_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES} ${CMAKE_BINARY_DIR}/qor_testenv.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
  qor_options(${name})
  # g++ 12 at -O3 reports a false overlap in std::string's operator+ (its bug 105651).
  target_compile_options(${name} PRIVATE -Wno-restrict)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# qor_cases(folder [DEPENDS programs...]): every sub-folder of <folder> holding a
# file "cmd" is one program case, run by tests/runcase.sh.
function(qor_cases folder)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE cmds CONFIGURE_DEPENDS ${folder}/*/cmd)
  foreach(cmd ${cmds})
    get_filename_component(case ${cmd} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${case})
    add_test(NAME ${rel}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/runcase.sh ${case} ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${rel} PROPERTIES ENVIRONMENT "QOR_FONT_DIR=${QOR_FONT_DIR};QOR_CORPUS=${QOR_CORPUS}")
  endforeach()
endfunction()
