#include "results/line_fit_check.h"

#include <algorithm>
#include <cstdio>

#include "results/results_fields.h"

namespace {

constexpr int kUserId = 1;
constexpr int kTimeStamp = 2;
// The longest login name the network shell gives.
constexpr std::size_t kLoginNameLimit = 47;

bool looksLikeNumber(std::string_view field) {
  // A plain loop: a login name fails at its first letter, and this runs
  // for every line of the file.
  for (char c : field)
    if ((c < '0' || c > '9') && c != '.') return false;
  return !field.empty();
}

// Anything the shell could give as a login name that no answer looks
// like: an answer is a number, an own text in quotes, or empty (and so
// may a login name be).
bool looksLikeLoginName(std::string_view field) {
  return field.size() <= kLoginNameLimit && !field.starts_with('"') && !looksLikeNumber(field) &&
         !looksLikeTime(field);
}

// Bytes of a file shown on standard error: printable ASCII as it is,
// every other byte as \xNN, so nothing reaches a terminal as a control
// sequence; cut after 40 bytes.
std::string shown(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 40) return out + "...";
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  return out;
}

std::string plural(long long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string switchesText(int layout) {
  switch (layout) {
    case kUserId | kTimeStamp: return "with /N and /T";
    case kUserId: return "with /N and without /T";
    case kTimeStamp: return "with /T and without /N";
    default: return "without /N and /T";
  }
}

}  // namespace

bool looksLikeTime(std::string_view field) {
  auto digit = [&](std::size_t i) { return field[i] >= '0' && field[i] <= '9'; };
  if (field.size() != 5 || field[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
  return (field[0] - '0') * 10 + (field[1] - '0') < 24 && field[3] < '6';
}

void LineFitCheck::Misfits::add(long long line, int fields) {
  fewestFields = count == 0 ? fields : std::min(fewestFields, fields);
  mostFields = count == 0 ? fields : std::max(mostFields, fields);
  ++count;
  if (first.size() < kLinesNamed) first.push_back(line);
}

void LineFitCheck::Misfits::append(const Misfits& later, long long offset) {
  if (later.count == 0) return;
  fewestFields = count == 0 ? later.fewestFields : std::min(fewestFields, later.fewestFields);
  mostFields = count == 0 ? later.mostFields : std::max(mostFields, later.mostFields);
  count += later.count;
  for (long long line : later.first)
    if (first.size() < kLinesNamed) first.push_back(line + offset);
}

LineFitCheck::LineFitCheck(int questions, bool withUserId, bool withTimeStamp, std::string_view separator)
    : questions_(questions),
      layout_((withUserId ? kUserId : 0) | (withTimeStamp ? kTimeStamp : 0)),
      separator_(separator) {}

bool LineFitCheck::check(std::string_view line) { return check(shapeOf(line, separator_)); }

bool LineFitCheck::check(const LineShape& shape) {
  ++lines_;
  const int fields = shape.fields;
  const bool unended = shape.unended;

  // Which other switches every line so far fits: only those are named in
  // the summary, so the recording's own layout and one that a line has
  // already failed are not looked at again; once none is left, a line
  // costs only the count below.
  if (othersFitSoFar_) {
    othersFitSoFar_ = false;
    for (int layout = 0; layout < kLayouts; ++layout) {
      long long& explained = explained_[static_cast<std::size_t>(layout)];
      if (layout == layout_ || explained != lines_ - 1) continue;
      if (unended || fields != leading(layout) + questions_) continue;
      // The leading fields, split only for a layout the count fits.
      bool login = (layout & kUserId) == 0 || looksLikeLoginName(shape.leadingField(0, separator_));
      bool clock = (layout & kTimeStamp) == 0 ||
                   looksLikeTime(shape.leadingField((layout & kUserId) != 0 ? 1 : 0, separator_));
      explained += login && clock;
      othersFitSoFar_ = othersFitSoFar_ || explained == lines_;
    }
  }

  const int expected = leading(layout_) + questions_;
  lastFitted_ = false;
  if (unended) {
    unended_.add(lines_, fields);
  } else if (fields < expected) {
    fewer_.add(lines_, fields);
  } else if (fields > expected) {
    more_.add(lines_, fields);
  } else {
    lastFitted_ = true;
  }
  return lastFitted_;
}

void LineFitCheck::passOver() {
  ++lines_;
  lastFitted_ = false;
  for (long long& explained : explained_) ++explained;
}

void LineFitCheck::rejectAnswer(int question, std::string_view field) {
  if (!lastFitted_) return;
  lastFitted_ = false;
  if (answers_.count == 0) {
    firstRejected_ = field;
    firstRejectedQuestion_ = question;
  }
  answers_.add(lines_, leading(layout_) + questions_);
}

void LineFitCheck::append(const LineFitCheck& later) {
  fewer_.append(later.fewer_, lines_);
  more_.append(later.more_, lines_);
  unended_.append(later.unended_, lines_);
  if (answers_.count == 0 && later.answers_.count > 0) {
    firstRejected_ = later.firstRejected_;
    firstRejectedQuestion_ = later.firstRejectedQuestion_;
  }
  answers_.append(later.answers_, lines_);
  for (std::size_t i = 0; i < explained_.size(); ++i) explained_[i] += later.explained_[i];
  othersFitSoFar_ = othersFitSoFar_ && later.othersFitSoFar_;
  lines_ += later.lines_;
  lastFitted_ = later.lastFitted_;
}

long long LineFitCheck::misfits() const { return fewer_.count + more_.count + unended_.count + answers_.count; }

std::string LineFitCheck::summary(std::string_view resultsFileName, bool leftOut) const {
  long long misfitting = misfits();
  if (misfitting == 0) return {};
  int expected = leading(layout_) + questions_;
  std::string fields = "each line should hold " + plural(expected, "field", "fields") + ": ";
  if ((layout_ & kUserId) != 0) fields += "the login name (/N), ";
  if ((layout_ & kTimeStamp) != 0) fields += "the time (/T), ";
  fields += "one answer for each of the " + plural(questions_, "question", "questions");
  if (layout_ == 0) fields += " (no /N, no /T)";
  std::string out = "tovi: " + shown(resultsFileName) + ": " + std::to_string(misfitting) + " of " +
                    plural(lines_, "line", "lines") + (misfitting == 1 ? " does" : " do") + " not fit; " + fields +
                    ".\n";

  auto group = [&out](const Misfits& m, std::string_view one, std::string_view many, bool withFields) {
    if (m.count == 0) return;
    out += "  " + plural(m.count, one, many);
    if (withFields) {
      out += " (" + std::to_string(m.fewestFields);
      if (m.mostFields != m.fewestFields) out += " to " + std::to_string(m.mostFields);
      out += ")";
    }
    out += m.count == 1 ? ": line " : ": lines ";
    for (std::size_t i = 0; i < m.first.size(); ++i) out += (i > 0 ? ", " : "") + std::to_string(m.first[i]);
    if (m.count > static_cast<long long>(m.first.size())) out += ", ...";
    out += "\n";
  };
  group(more_, "line has more fields", "lines have more fields", true);
  group(fewer_, "line has fewer fields", "lines have fewer fields", true);
  group(unended_, "line has text after its last separator", "lines have text after their last separator", false);
  if (answers_.count > 0) {
    std::string where = firstRejectedQuestion_ == 0 ? "the time" : "question " + std::to_string(firstRejectedQuestion_);
    std::string what = " an answer that its question does not take (first: " + where + ", \"" +
                       shown(firstRejected_) + "\")";
    group(answers_, "line holds" + what, "lines hold" + what, false);
  }

  for (int layout = 0; layout < kLayouts; ++layout) {
    if (layout == layout_ || explained_[static_cast<std::size_t>(layout)] != lines_) continue;
    out += "tovi: the lines look recorded " + switchesText(layout) + "; give the switches they were recorded with.\n";
  }
  out += leftOut ? "tovi: the lines that do not fit are left out.\n"
                 : "tovi: the report counts the lines that do not fit as they stand.\n";
  return out;
}
