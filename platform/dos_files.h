#pragma once

#include <string>

// File names resolve as they did on DOS: case does not matter. Each
// component of `name` (separated by "/" or "\") is looked up in its
// directory: an exact match first, else the first case-insensitive match
// in sorted order, else the component as given (so a new file is created
// with the name as written). An empty name stays empty.
std::string resolveDosPath(const std::string& name);
