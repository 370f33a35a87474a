#pragma once

#include <sys/types.h>

#include <string>

// Appends `line` (its line end included) to the text file `fileName`,
// created when missing, as one write under an exclusive lock on the whole
// file, so stations sharing the file over the network never mix their
// lines. The line goes where the file's text ends: before a Ctrl-Z within
// the last 128 bytes (what stood after it and is not covered by the line
// goes); a last line left without its line end is closed first. A file
// that may be written but not read takes the line at its end, unlooked at.
// The data is flushed to the disk before this returns. Every failure puts
// back what stood there, so no part of the line is left, and throws
// FileFailure naming the file. Returns the offset in the file where `line`
// now starts.
off_t appendTextLine(const std::string& fileName, std::string line);
