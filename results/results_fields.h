#pragma once

#include <string_view>

// Splits one results line into its fields. Every field is followed by the
// separator; text after the last separator is no field, so once no further
// separator exists, this and every later field read as empty.
//
// A field that begins with a double quote (an own "Other" text) runs to
// the first closing quote followed by the separator, so a separator typed
// inside the text does not split it. Without such a closing quote the
// field ends at the next separator, as any other.
class FieldSplitter {
 public:
  FieldSplitter(std::string_view line, char separator) : rest_(line), separator_(separator) {}

  // The next field, without its separator; empty past the last one.
  std::string_view next();
  // True once no further separator exists in the line.
  bool ended() const { return ended_; }

 private:
  std::string_view rest_;
  char separator_;
  bool ended_ = false;
};
