#pragma once

// The lines the network-file-system harness writes, shared by its writer
// and its checker. A line is "W0012,S00049,<filler>," and its line end:
// the writer, the sequence number, and a filler that depends on both, so
// a line cut short or overwritten in the middle does not read as whole.
#include <array>
#include <cstdio>
#include <string>

namespace netfs {

constexpr int kFieldCount = 3;
constexpr int kFillerLength = 48;

inline std::string writerField(int writer) {
  char text[8];
  std::snprintf(text, sizeof text, "W%04d", writer % 10000);
  return text;
}

inline std::string sequenceField(int sequence) {
  char text[8];
  std::snprintf(text, sizeof text, "S%05d", sequence % 100000);
  return text;
}

inline std::string fillerField(int writer, int sequence) {
  unsigned state = static_cast<unsigned>(writer) * 2654435761u ^ static_cast<unsigned>(sequence) * 40503u;
  std::string filler(kFillerLength, 'a');
  for (char& c : filler) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>('a' + (state >> 16) % 26);
  }
  return filler;
}

inline std::array<std::string, kFieldCount> lineFields(int writer, int sequence) {
  return {writerField(writer), sequenceField(sequence), fillerField(writer, sequence)};
}

// The line without its line end, as the program writes it with ',' between
// and after the fields.
inline std::string lineText(int writer, int sequence) {
  std::string text;
  for (const std::string& field : lineFields(writer, sequence)) text += field + ",";
  return text;
}

}  // namespace netfs
