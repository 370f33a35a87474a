/*
 * Runs a table of names, flags and kinds through openByDosName, then tries the two canOpen probes
 * on some of the same files. Each table outcome is reduced to one number, 0 for opened or else the
 * errno. The files live in a TempDir, apart from /dev/null.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/test_run.h"

namespace {

// What each kind of file gives: opened, or refused at once with its errno;
// never a wait in open.
TEST(Files, OnlyFilesOfTheirKindOpen) {
  TempDir dir;
  dir.write("data.dat", "x\r\n");
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.file("read.fifo").c_str(), 0600), 0);
  // Someone reading: a write-open of this FIFO succeeds, then is refused.
  int reader = ::open(dir.file("read.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  // This reader must stay open through the loop: without it the write-open of read.fifo would fail
  // with ENXIO, as the one of fifo does, and never reach the kind test that gives EINVAL.
  ASSERT_GE(reader, 0);
  struct Case {
    std::string name;
    int flags;
    FileKind kind;
    int error;  // 0: opens
  };
  const Case cases[] = {
      {dir.file("data.dat"), O_RDONLY, FileKind::regular, 0},
      {dir.file("DATA.DAT"), O_RDONLY, FileKind::regular, 0},
      {dir.file("new.res"), O_WRONLY | O_APPEND | O_CREAT, FileKind::regularOrDevice, 0},
      {"/dev/null", O_WRONLY | O_APPEND | O_CREAT, FileKind::regularOrDevice, 0},
      {"/dev/null", O_RDONLY, FileKind::regular, EINVAL},
      {dir.file("fifo"), O_RDONLY, FileKind::regular, EINVAL},
      {dir.file("fifo"), O_RDONLY, FileKind::regularOrDevice, EINVAL},
      {dir.file("fifo"), O_WRONLY | O_APPEND | O_CREAT, FileKind::regularOrDevice, ENXIO},
      {dir.file("read.fifo"), O_WRONLY | O_APPEND | O_CREAT, FileKind::regularOrDevice, EINVAL},
      {dir.path().string(), O_RDONLY, FileKind::regularOrDevice, EISDIR},
  };
  for (const Case& c : cases) {
    // Cleared so that an errno left by an earlier case cannot pass for this one's.
    errno = 0;
    OpenFile file(openByDosName(c.name, c.flags, c.kind));
    EXPECT_EQ(file.isOpen() ? 0 : errno, c.error) << c.name << " " << c.flags;
    // What is kept blocks as usual.
    if (file.isOpen()) {
      EXPECT_EQ(::fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0) << c.name;
    }
  }
  ::close(reader);
  EXPECT_TRUE(canOpenForReading(dir.file("data.dat")));
  EXPECT_FALSE(canOpenForReading(dir.file("fifo")));
  // /dev/null separates the probes: reading demands a regular file, appending also takes a
  // character device.
  EXPECT_FALSE(canOpenForReading("/dev/null"));
  EXPECT_TRUE(canOpenForAppending("/dev/null"));
  EXPECT_FALSE(canOpenForAppending(dir.file("fifo")));
}

}  // namespace
