#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_calls.h"

// Sees, under the lock, every byte of the file before the place of the new
// line; returning true keeps the line out.
using AppendCheck = std::function<bool(std::string_view text)>;

// How an append ended when it did not fail.
struct AppendResult {
  bool refused = false;   // the check kept the line out; nothing of it is in the file
  bool unlocked = false;  // the file system gives no locks: the line went in without one
  // The offset where the line now starts (without a lock or a look at the
  // file: where it starts unless another station wrote after it).
  off_t lineStart = 0;
};

// Appends `line` (its line end included) to the text file `fileName`,
// created when missing, so that stations sharing the file on a network
// file system neither lose nor mix their lines, whatever their clients
// cache:
// - Under an exclusive lock on the whole file the line goes in with one
//   O_APPEND write, which lands at the file's true end. That write makes
//   this station's view of the file current; what then stands where the
//   line went is read back, and a line not found there is a failure.
// - The file's end rules hold: a Ctrl-Z within the last 128 bytes before
//   the line marks the end, and the line goes over it (what stood after it
//   goes); a last line without its line end is closed first. Only these
//   need a positioned write, made under the lock and after the view was
//   made current.
// - `refuse`, when given, sees the text before the line under the lock,
//   before the write and again after it (the view before may be stale);
//   when it refuses, no byte of the line is left.
// - Without locks (the file system answers ENOLCK) the line still lands
//   whole at the end in one O_APPEND write, as it is (the view of the end
//   cannot be trusted then, so a last line without its line end is not
//   closed); a Ctrl-Z end mark, which only a positioned write could cover,
//   is a failure. The result says the file was unlocked.
// - A file that may be written but not read (a drop box, a device) takes
//   the line at its end, unlooked at; `refuse` is not asked.
// - A file that may only be appended to (chattr +a) takes the line; when
//   its end needs a positioned write, that is a failure before anything is
//   written.
// The signals that end the program (INT, TERM, HUP, QUIT) are held back
// from the write to the end of the append and act after it, so they never
// cut it between the write and the look, the move or the rollback; waiting
// for the lock, before anything is written, they act at once.
// The data is flushed to the disk before this returns. A failure takes
// out what this station wrote and puts back what it wrote over, never
// another station's bytes (without a lock, when no byte can be told to be
// ours, nothing is taken out), and throws FileFailure naming the file.
// `calls` are the system calls made; tests pass stand-ins.
AppendResult appendTextLine(const std::string& fileName, const std::string& line, const AppendCheck& refuse = {},
                            FileCalls& calls = systemFileCalls());
