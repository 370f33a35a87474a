#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/text_lines.h"

// Reading one regular file in pieces side by side, each on a core of its
// own. The file is cut where lines start, by the rules TextLines ends
// lines by, so every line lies whole in one piece, and the lines of the
// pieces taken in order are the lines of the file. Each piece is read
// with positioned reads into a buffer of its own; nothing is mapped, so a
// file another station cuts short meanwhile only gives fewer lines.
//
// The results of the pieces are the caller's: counts of a piece each are
// added up once all are read (readPiecesSideBySide); output that must
// keep the file's line order is made per piece and handed over in piece
// order as it is done, from pieces small enough to keep it small
// (piecesOfAbout, readPiecesInOrder).

// The pieces a file of `size` bytes is worth cutting into on `cores`
// cores: one per kPieceBytes, at most `cores` and kMostPieces, at least 1,
// so a small file is read in one piece as fast as ever.
inline constexpr std::int64_t kPieceBytes = 1 << 20;
inline constexpr int kMostPieces = 16;
int piecesWorthReading(std::int64_t size, int cores);

// Cuts the bytes [0, size) of the open file `fd` into `count` pieces of
// about equal length, each cut moved on to the next line start: the byte
// after an LF, or after a CR that no LF follows. A line start does not
// depend on quotes or on a Ctrl-Z, only on the line ends. Cuts that fall
// together make one piece; the last piece runs on to wherever the file
// ends. Reads a few bytes at each cut (a whole line where one is long); a
// failed read throws FileFailure naming `fileName`.
std::vector<ByteRange> cutAtLineStarts(int fd, const std::string& fileName, std::int64_t size, int count);

// The pieces to read the open file `fd` in: a regular file in `wanted`
// pieces (0: as many as piecesWorthReading gives for its size on the
// usable cores), cut by cutAtLineStarts; anything else (a pipe, a device)
// in one, ByteRange::streamed(). A failed read throws FileFailure naming
// `fileName`.
std::vector<ByteRange> piecesToRead(int fd, const std::string& fileName, int wanted = 0);

// The pieces of about `pieceBytes` bytes each to read the open file `fd`
// in (at least one), for output that keeps the file's line order; a pipe
// or a device in one, ByteRange::streamed(). A failed read throws
// FileFailure naming `fileName`.
std::vector<ByteRange> piecesOfAbout(int fd, const std::string& fileName, std::int64_t pieceBytes);

// Reads `pieces` of the open file `fd` side by side on up to `threads`
// threads, the calling thread one of them: the lines of piece i go to
// `read(i, lines)`, which takes them all. Pieces are begun in order; one
// piece is read on the calling thread alone. With CtrlZ::endsFile the
// first Ctrl-Z ends the file: the pieces after the
// first one whose lines ended at a Ctrl-Z count for nothing (those not yet
// begun are skipped). Returns how many leading pieces count. When `read`
// throws (or a read fails) for a piece that counts, no later piece counts,
// and the exception is thrown again here once every thread is done.
std::size_t readPiecesSideBySide(int fd, const std::string& fileName, CtrlZ ctrlZ, const std::vector<ByteRange>& pieces,
                                 int threads, const std::function<void(std::size_t, TextLines&)>& read);

// The same, and what each piece made goes out in the file's order: after
// `read(i, lines)`, `handOver(i)` runs once every earlier piece has been
// handed over, on the thread that read piece i, never two at once, and
// only for pieces that count (a failure in it ends the reading as one in
// `read` does). A thread hands its piece over before it begins another,
// so at most `threads` pieces are read and not yet handed over: what they
// keep for their hand-over (rows, say) is all the memory the output
// takes.
std::size_t readPiecesInOrder(int fd, const std::string& fileName, CtrlZ ctrlZ, const std::vector<ByteRange>& pieces,
                              int threads, const std::function<void(std::size_t, TextLines&)>& read,
                              const std::function<void(std::size_t)>& handOver);
