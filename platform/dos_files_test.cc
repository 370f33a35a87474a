/*
 * Checks resolveDosPath against real files in a temporary directory, comparing whole paths so that
 * the spelling of every component counts. It needs a case-sensitive file system, since two pairs
 * of files differ only in case.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_run.h"

TEST(DosFiles, NamesResolveComponentByComponentIgnoringCase) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Sub" / "Deeper");
  dir.write("Sub/Deeper/Survey.dat", "");
  dir.write("exact.DAT", "");
  dir.write("EXACT.DAT", "");
  dir.write("twice.dat", "");
  dir.write("Twice.dat", "");
  std::string base = dir.path().string();
  struct Case {
    std::string name;
    std::string expected;
  };
  // The expected paths have "/" throughout, even where the name came with backslashes.
  const Case cases[] = {
      {base + "/SUB/DEEPER/SURVEY.DAT", base + "/Sub/Deeper/Survey.dat"},
      {base + "\\sub\\deeper\\survey.dat", base + "/Sub/Deeper/Survey.dat"},
      {base + "/EXACT.DAT", base + "/EXACT.DAT"},  // the exact match first
      {base + "/TWICE.DAT", base + "/Twice.dat"},  // else the first in sorted order
      {base + "/SUB/NEW.DAT", base + "/Sub/NEW.DAT"},  // a new file keeps the name as given
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveDosPath(c.name), c.expected) << c.name;
}
