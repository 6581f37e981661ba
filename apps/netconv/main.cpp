/*
 * Hands the command line to cv_main and returns its result as exit status.
 */
#include "netconv.h"

int main(int argc, char** argv)
{
  return cv_main(argc, argv);
}
