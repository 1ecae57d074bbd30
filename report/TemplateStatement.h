#pragma once
// One statement of a report template: its keyword and its attributes, split from one line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportLayout.h"

struct TTemplateToken {
  std::string name;        // empty for a quoted text standing alone
  std::string value;
  bool hasValue = false;   // name=value or a quoted text
  bool used = false;
};

class TTemplateStatement {
 public:
  // Splits one line (without its line break). An empty list of tokens: a blank or comment line.
  // utf8: quoted texts are converted to Windows-1251.
  TTemplateStatement(std::string_view line, int lineNumber, bool utf8);

  bool empty() const { return FKeyword.empty(); }
  const std::string& keyword() const { return FKeyword; }
  int lineNumber() const { return FLineNumber; }

  // Attribute look-ups; each marks the attribute used and throws TTemplateError on a bad value.
  std::optional<double> number(const char* name);
  double requiredNumber(const char* name);
  std::optional<std::string> text(const char* name);
  std::optional<bool> flag(const char* name);           // "bold", "bold=yes", "bold=no"
  std::optional<TReportColor> color(const char* name);  // #RRGGBB
  std::optional<std::vector<double>> numberList(const char* name);
  std::optional<std::vector<std::string>> wordList(const char* name);
  // The first token when it is a bare word (a style's name); marks it used.
  std::optional<std::string> leadingWord();
  // Tokens standing alone (quoted texts, "+", bare numbers) in their order; marks them used.
  std::vector<const TTemplateToken*> positional();

  // Throws for the first attribute that no look-up asked for: a misspelt or misplaced one.
  void checkAllUsed() const;
  [[noreturn]] void fail(const std::string& what) const;

 private:
  TTemplateToken* find(const char* name);

  std::string FKeyword;
  std::vector<TTemplateToken> FTokens;
  int FLineNumber;
};

// A whole decimal number with a point, nothing before or after it; nullopt otherwise.
std::optional<double> ParseTemplateNumber(std::string_view text);
