#pragma once

// The layout of a results line: an optional user id field (/N), an
// optional time field (/T), then one field per question, each field
// followed by the separator.
struct ResultsLayout {
  bool withUserId = false;
  bool withTimeStamp = false;
  char separator = ',';

  // The fields before the answers.
  int leadingFields() const { return (withUserId ? 1 : 0) + (withTimeStamp ? 1 : 0); }
};
