/*
 * Gives a test files of its own: TempDir makes a directory, writes and reads bytes unchanged in
 * it, and removes it with its contents.
 */
#include "tests/support/test_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tovi-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << content;
  return file(name);
}

std::string TempDir::read(const std::string& name) const {
  // A missing file reads as "", just like an empty one.
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string sampleQuestionnaire() {
  std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/examples/canteen.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
