/*
 * Writes the HTML to a temporary directory, has Chromium take a screenshot of it there, and reads
 * the PNG back. Console messages are picked out of Chromium's log on standard error, and the image
 * size comes from the PNG's own header.
 */
#include "tests/support/headless_chromium.h"

#include <unistd.h>

#include <sstream>
#include <vector>

#include "tests/support/outside_tool.h"
#include "tests/support/test_run.h"

namespace {

// The cast keeps bytes above 127 from counting as negative. 00 00 03 20 gives 3 * 256 + 32 = 800.
int bigEndian32(const std::string& bytes, std::size_t at) {
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

std::optional<PageShot> renderWithChromium(const std::string& html, int width, int height) {
  if (!toolAvailable("chromium")) return std::nullopt;
  TempDir dir;
  std::string page = dir.write("page.html", html);
  std::string png = dir.file("page.png");
  std::filesystem::create_directory(dir.file("profile"));
  // timeout ends a hung browser after 120 seconds; the status is then 124 instead of Chromium's
  // own.
  std::vector<std::string> command = {
      "timeout", "120", "chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync", "--hide-scrollbars",
      "--user-data-dir=" + dir.file("profile"), "--enable-logging=stderr", "--v=0",
      "--window-size=" + std::to_string(width) + "," + std::to_string(height), "--screenshot=" + png};
  // Chromium's sandbox refuses to start as root; as anyone else keep it.
  if (::geteuid() == 0) command.push_back("--no-sandbox");
  command.push_back("file://" + page);
  ToolRun run = runTool(command);
  PageShot shot;
  shot.status = run.status;
  std::istringstream lines(run.errors);
  for (std::string line; std::getline(lines, line);)
    if (line.find(":CONSOLE") != std::string::npos) shot.console += line + "\n";
  shot.png = dir.read("page.png");
  // The 8-byte signature is followed by the header chunk's length and type, 4 bytes each, so width
  // starts at 16 and height at 20.
  if (shot.png.size() >= 24 && shot.png.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    shot.pngWidth = bigEndian32(shot.png, 16);
    shot.pngHeight = bigEndian32(shot.png, 20);
  }
  return shot;
}
