#pragma once

#include <span>
#include <string>
#include <string_view>

// Comma-separated values as RFC 4180 writes them, for spreadsheets and for
// Python's csv module read without options: fields separated by commas,
// every record ended by CR LF, a field in double quotes (each quote in it
// doubled) when it holds a comma, a double quote, a CR or an LF. The bytes
// of a field pass unchanged otherwise; the caller hands in UTF-8 and writes
// no byte-order mark.

// Appends `field` to `out` as one CSV field, quoted when it must be.
void appendCsvField(std::string& out, std::string_view field);

// Appends one record of `fields` to `out`, ended by CR LF. A record of one
// empty field is written as "" so a reader does not take it for a blank
// line (which Python's csv module reads as a record of no fields).
void appendCsvRecord(std::string& out, std::span<const std::string> fields);

// Returns `text` with an apostrophe in front when a spreadsheet would take
// it for a formula (it starts with =, +, -, @, a tab or a CR); spreadsheets
// show such a field as the text after the apostrophe and never evaluate it.
// For texts a respondent typed: an "Other" reply at a kiosk must not become
// a formula that runs on the analyst's machine. Any other text is returned
// unchanged.
std::string inertInSpreadsheets(std::string text);
