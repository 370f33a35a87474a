#pragma once

#include <optional>
#include <string>

// A page rendered by headless Chromium (Debian's chromium package) to a
// PNG, as a person would see it in a window `width` x `height` CSS pixels.
struct PageShot {
  int status = -1;         // chromium's exit status
  std::string png;         // the screenshot's bytes; empty when none was made
  std::string console;     // what the page logged (refused loads, script errors), one line each
  int pngWidth = 0;        // from the PNG's header
  int pngHeight = 0;
};

// Renders `html` in a fresh profile, with nothing of the network reachable
// and no background traffic; nullopt when chromium is not installed.
std::optional<PageShot> renderWithChromium(const std::string& html, int width, int height);
