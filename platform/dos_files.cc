/*
 * Rebuilds a path from left to right, so that each component is looked up in the directory already
 * resolved and a corrected parent is what the next lookup lists. Backslashes become slashes first.
 * A directory that cannot be opened leaves the component as written.
 */
#include "platform/dos_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/upper_case.h"

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperCaseLetter(a[i]) != upperCaseLetter(b[i])) return false;
  return true;
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as an exact
// match.
bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` that `component` names, ignoring case.
std::string lookUp(const std::string& directory, const std::string& component) {
  // An empty `directory` means the current one and adds no prefix, which keeps a relative name
  // relative.
  std::string prefix = directory.empty() ? "" : (directory == "/" ? "/" : directory + "/");
  if (component == "." || component == ".." || exists(prefix + component)) return component;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return component;
  std::vector<std::string> matches;
  while (dirent* entry = readdir(dir)) {
    std::string entryName = entry->d_name;
    if (sameIgnoringCase(entryName, component)) matches.push_back(entryName);
  }
  closedir(dir);
  if (matches.empty()) return component;
  // readdir promises no order; sorting bytewise makes the choice repeatable, with "Twice.dat"
  // ahead of "twice.dat".
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

}  // namespace

std::string resolveDosPath(const std::string& name) {
  if (name.empty()) return name;
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string resolved = path[0] == '/' ? "/" : "";
  std::size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string component = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Doubled slashes give empty components, which drop out: "A//B" resolves like "A/B".
    if (!component.empty()) {
      std::string found = lookUp(resolved, component);
      if (!resolved.empty() && resolved != "/") resolved += "/";
      resolved += found;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A trailing slash names a directory; keep it so the open fails as such.
  if (path.back() == '/' && resolved != "/") resolved += "/";
  return resolved;
}
