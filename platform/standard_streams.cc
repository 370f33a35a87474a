/*
 * Compares the device numbers of the two terminals, and answers true when standard output is no
 * terminal at all.
 */
#include "platform/standard_streams.h"

#include <sys/stat.h>
#include <unistd.h>

bool standardErrorIsTheScreen() {
  if (isatty(STDERR_FILENO) != 1) return false;
  struct stat error {}, output {};
  if (fstat(STDERR_FILENO, &error) != 0 || fstat(STDOUT_FILENO, &output) != 0) return true;  // cannot tell: keep off it
  return isatty(STDOUT_FILENO) != 1 || error.st_rdev == output.st_rdev;
}
