#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

// Splits one results line into its fields. Every field is followed by the
// separator; text after the last separator is no field, so once no further
// separator exists, this and every later field read as empty.
//
// A field that begins with a double quote (an own "Other" text) runs to
// the first closing quote followed by the separator, so a separator typed
// inside the text does not split it. Without such a closing quote the
// field ends at the next separator, as any other.
//
// The separator is one character as the file holds it: one byte, or the
// bytes of a UTF-8 character (which never appear inside another one).
class FieldSplitter {
 public:
  // `separator` is copied (at most four bytes are kept).
  FieldSplitter(std::string_view line, std::string_view separator) : rest_(line) {
    separator_ = std::string_view(bytes_, separator.copy(bytes_, sizeof bytes_));
    byte_ = separator_.size() == 1 ? bytes_[0] : '\0';
  }
  FieldSplitter(const FieldSplitter&) = delete;
  FieldSplitter& operator=(const FieldSplitter&) = delete;

  // The next field, without its separator; empty past the last one.
  std::string_view next() {
    if (ended_) return {};
    const char* data = rest_.data();
    std::size_t size = rest_.size();
    // With a quote as the separator no field can begin with one.
    if (size > 0 && data[0] == '"' && separator_ != "\"") return nextQuoted();
    if (separator_.size() != 1) return beforeNextSeparator();
    // Most fields are a few characters: look at those before memchr.
    std::size_t i = 0;
    for (; i < size && i < kShortField; ++i)
      if (data[i] == byte_) return take(i);
    if (i < size) {
      if (const void* found = std::memchr(data + i, byte_, size - i))
        return take(static_cast<std::size_t>(static_cast<const char*>(found) - data));
    }
    return end();
  }

  // True once no further separator exists in the line.
  bool ended() const { return ended_; }

 private:
  static constexpr std::size_t kShortField = 16;

  std::string_view nextQuoted();
  std::string_view beforeNextSeparator();
  std::string_view take(std::size_t length) {
    std::string_view field = rest_.substr(0, length);
    rest_.remove_prefix(length + separator_.size());
    return field;
  }
  std::string_view end() {
    ended_ = true;
    rest_ = {};
    return {};
  }

  std::string_view rest_;
  char bytes_[4] = {};
  std::string_view separator_;  // bytes_
  char byte_;                   // the separator when it is one byte
  bool ended_ = false;
  bool unclosed_ = false;  // a quoted field found no closing quote
};

// The number of fields FieldSplitter gives for `line` before ended(), by
// splitting it: the rule itself.
int splitFieldCount(std::string_view line, std::string_view separator);

// The same number, found faster: a line's separators are counted
// in one pass, and only the own texts in quotes are looked at field by
// field.
int countFields(std::string_view line, std::string_view separator);

// What the fit check looks at in a line: how many fields it splits into,
// whether text follows its last separator, and its first two fields. Those
// two are split from the line only when asked for: the tally has them at
// hand only where they are the leading fields it skips (/N, /T).
struct LineShape {
  std::string_view line;
  int fields = 0;
  bool unended = false;
  int known = 0;  // of the first two fields, how many `lead` holds already
  std::string_view lead[2];

  // Field 0 or 1 of the line (empty past the last field), split by
  // `separator` when not known.
  std::string_view leadingField(int index, std::string_view separator) const;
};
LineShape shapeOf(std::string_view line, std::string_view separator);
