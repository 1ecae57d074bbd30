#pragma once
// A small dBase III writer: header, field descriptors, 0x0D terminator, records, 0x1A end mark.
// Used by the table builder and by tests that need tables of their own.
#include <stdexcept>
#include <string>
#include <vector>

struct TDbfFieldDef {
  std::string Name;        // at most 10 characters
  char Type = 'N';
  int Width = 10;
  int Decimals = 0;
};

struct TDbfRecord {
  std::vector<std::string> Cells;   // texts as stored; shorter ones are right-aligned (numbers) or padded
  bool Deleted = false;
};

struct TDbfWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The date of last update every file carries: fixed, so the same rows give the same bytes on any day
// and any machine (the tables of a build; tables exported and imported again).
struct TDbfDate {
  int Year, Month, Day;
};
inline constexpr TDbfDate DbfHeaderDate{2026, 12, 25};

// A character field holds this many bytes: the tables compare such a text as one number of its
// bytes (engine/TableSnapshot.h), exact in a double up to six.
inline constexpr int TextCellWidth = 6;

// The whole file; throws TDbfWriteError when a name, width or cell does not fit.
std::string BuildDbf(const std::vector<TDbfFieldDef>& fields, const std::vector<TDbfRecord>& records);

// A number (the one syntax of i18n/text/NumberText.h) as a numeric cell of the field: fixed point
// with the field's decimals. Throws when the text is not a number, when its exact value needs more
// decimals than the field has (in any notation: "17.5", "175e-1" for 0 decimals), or when it is
// wider than the field.
std::string NumericCell(const TDbfFieldDef& field, const std::string& number);
// A text as a character cell: padded with blanks; throws when it is empty or wider than the field.
std::string TextCell(const TDbfFieldDef& field, const std::string& text);
// A cell's text for a message: quoted, cut to its first 40 characters, control characters as codes.
std::string QuotedCell(const std::string& text);
