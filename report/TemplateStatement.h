#pragma once
// One statement of a report template: its keyword and its attributes, split from one line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportLayout.h"

struct TTemplateToken {
  std::string Name;        // empty for a quoted text standing alone
  std::string Value;
  bool HasValue = false;   // name=value or a quoted text
  bool Used = false;
};

class TTemplateStatement {
 public:
  // Splits one line (without its line break). An empty list of tokens: a blank or comment line.
  // Unless utf8, the texts are Windows-1251 and converted to UTF-8.
  TTemplateStatement(std::string_view line, int lineNumber, bool utf8);

  bool Empty() const { return FKeyword.empty(); }
  const std::string& Keyword() const { return FKeyword; }
  int LineNumber() const { return FLineNumber; }

  // Attribute look-ups; each marks the attribute used and throws TTemplateError on a bad value.
  std::optional<double> Number(const char* name);
  double RequiredNumber(const char* name);
  std::optional<std::string> Text(const char* name);
  std::optional<bool> Flag(const char* name);           // "bold", "bold=yes", "bold=no"
  std::optional<TReportColor> Color(const char* name);  // #RRGGBB
  std::optional<std::vector<double>> NumberList(const char* name);
  std::optional<std::vector<std::string>> WordList(const char* name);
  // The first token when it is a bare word (a style's name); marks it used.
  std::optional<std::string> LeadingWord();
  // Tokens standing alone (quoted texts, "+", bare numbers) in their order; marks them used.
  std::vector<const TTemplateToken*> Positional();

  // Throws for the first attribute that no look-up asked for: a misspelt or misplaced one.
  void CheckAllUsed() const;
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  TTemplateToken* Find(const char* name);

  std::string FKeyword;
  std::vector<TTemplateToken> FTokens;
  int FLineNumber;
};

// A whole decimal number with a point, nothing before or after it; nullopt otherwise.
std::optional<double> ParseTemplateNumber(std::string_view text);
