/*
 * Splits one line of a report template into a keyword and tokens, and hands the tokens out as
 * typed values. The constructor does all the splitting and decoding; the getters then look tokens
 * up by name, convert them and mark them as used. The caller reads the named attributes first,
 * then Positional, and CheckAllUsed last, so that whatever nobody asked for is reported. Errors
 * leave through Fail, which puts the line number in front.
 */
#include "report/TemplateStatement.h"

#include <charconv>
#include <cmath>

#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"
#include "report/TemplateError.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Reads a quoted text starting at the opening quote; pos ends after the closing quote.
std::string ReadQuoted(std::string_view line, size_t& pos, const TTemplateStatement& st) {
  std::string out;
  ++pos;
  while (pos < line.size()) {
    char ch = line[pos++];
    if (ch == '"') return out;
    if (ch == '\\') {
      // A lone backslash at the end of the line leaves the loop and is reported as a missing
      // closing quote.
      if (pos >= line.size()) break;
      char next = line[pos++];
      if (next == 'n') out += '\n';
      else if (next == '"' || next == '\\') out += next;
      else st.Fail(std::string("unknown escape \\") + next + " in a quoted text");
    } else {
      out += ch;
    }
  }
  st.Fail("quoted text without its closing quote");
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char ch : text) {
    if (ch == ',') parts.emplace_back();
    else parts.back() += ch;
  }
  return parts;
}

}  // namespace

// The whole text has to be a plain decimal number: "12mm" stops early and is refused, and so is
// "1e5", as the fixed format takes no exponent. "inf" parses but is not finite.
std::optional<double> ParseTemplateNumber(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// For the line: text x=10 "Hi" bold # note, the keyword is text and the tokens are x with value
// 10, a nameless "Hi", and bold without a value.
TTemplateStatement::TTemplateStatement(std::string_view line, int lineNumber, bool utf8) : FLineNumber(lineNumber) {
  size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    // "#" starts a comment only where a token would begin, so color=#FF0000 keeps its value.
    if (pos >= line.size() || line[pos] == '#') break;
    TTemplateToken token;
    if (line[pos] == '"') {
      token.Value = ReadQuoted(line, pos, *this);
      token.HasValue = true;
    } else {
      while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '=' && line[pos] != '"') token.Name += line[pos++];
      if (pos < line.size() && line[pos] == '"') Fail("a quoted text must stand apart or follow \"=\"");
      if (pos < line.size() && line[pos] == '=') {
        ++pos;
        token.HasValue = true;
        if (token.Name.empty()) Fail("\"=\" without an attribute name");
        if (pos < line.size() && line[pos] == '"') {
          token.Value = ReadQuoted(line, pos, *this);
        } else {
          while (pos < line.size() && !IsBlank(line[pos])) token.Value += line[pos++];
          // Only an unquoted value may not be empty; x="" passes. The name is converted here
          // because the token's own conversion comes later.
          if (token.Value.empty()) Fail("attribute " + (utf8 ? token.Name : Cp1251ToUtf8(token.Name)) + " without a value");
        }
      }
    }
    if (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') Fail("blank expected after a quoted text");
    if (!utf8) {
      token.Name = Cp1251ToUtf8(token.Name);
      token.Value = Cp1251ToUtf8(token.Value);
    }
    // The first token becomes the keyword and is not kept among the tokens, so CheckAllUsed does
    // not see it.
    if (FKeyword.empty()) {
      if (token.Name.empty() || token.HasValue) Fail("a statement must begin with its keyword");
      FKeyword = token.Name;
    } else {
      FTokens.push_back(std::move(token));
    }
  }
}

void TTemplateStatement::Fail(const std::string& what) const {
  throw TTemplateError("line " + std::to_string(FLineNumber) + ": " + VisibleControlChars(what));
}

// Goes through all tokens even after a match, to catch an attribute given twice.
TTemplateToken* TTemplateStatement::Find(const char* name) {
  TTemplateToken* found = nullptr;
  for (auto& token : FTokens) {
    if (token.Name != name) continue;
    if (found) Fail(std::string("attribute ") + name + " given twice");
    found = &token;
  }
  if (found) found->Used = true;
  return found;
}

// Nothing means that the attribute is absent; a bare name without "=" is an error here, unlike in
// Flag.
std::optional<std::string> TTemplateStatement::Text(const char* name) {
  auto* token = Find(name);
  if (!token) return std::nullopt;
  if (!token->HasValue) Fail(std::string("attribute ") + name + " needs a value");
  return token->Value;
}

std::optional<double> TTemplateStatement::Number(const char* name) {
  auto value = Text(name);
  if (!value) return std::nullopt;
  auto parsed = ParseTemplateNumber(*value);
  if (!parsed) Fail(std::string("attribute ") + name + ": \"" + *value + "\" is not a number");
  return parsed;
}

double TTemplateStatement::RequiredNumber(const char* name) {
  auto value = Number(name);
  if (!value) Fail(FKeyword + " needs attribute " + name);
  return *value;
}

// A bare name counts as yes, and an absent one gives nothing, which leaves the default to the
// caller.
std::optional<bool> TTemplateStatement::Flag(const char* name) {
  auto* token = Find(name);
  if (!token) return std::nullopt;
  if (!token->HasValue || token->Value == "yes") return true;
  if (token->Value == "no") return false;
  Fail(std::string("attribute ") + name + " takes yes or no");
}

std::optional<TReportColor> TTemplateStatement::Color(const char* name) {
  auto value = Text(name);
  if (!value) return std::nullopt;
  const std::string& v = *value;
  int digits[6];
  bool ok = v.size() == 7 && v[0] == '#';
  // Stops at the first bad digit; the digits after it stay unset but are not read, since Fail
  // throws.
  for (int i = 0; ok && i < 6; ++i) ok = (digits[i] = HexDigit(v[i + 1])) >= 0;
  if (!ok) Fail(std::string("attribute ") + name + ": colour expected as #RRGGBB");
  // For #1A2B3C the pairs start at 0, 2 and 4: 1 * 16 + 10 = 26, then 43 and 60.
  auto byte = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
  return TReportColor{byte(0), byte(2), byte(4)};
}

std::optional<std::vector<double>> TTemplateStatement::NumberList(const char* name) {
  auto value = Text(name);
  if (!value) return std::nullopt;
  std::vector<double> numbers;
  // Parts are not trimmed, so "1, 2" fails on its second part, and an empty text fails as well.
  for (const auto& part : SplitList(*value)) {
    auto parsed = ParseTemplateNumber(part);
    if (!parsed) Fail(std::string("attribute ") + name + ": \"" + part + "\" is not a number");
    numbers.push_back(*parsed);
  }
  return numbers;
}

std::optional<std::vector<std::string>> TTemplateStatement::WordList(const char* name) {
  auto value = Text(name);
  if (!value) return std::nullopt;
  return SplitList(*value);
}

// Marks the word as used, so that Positional does not give it again.
std::optional<std::string> TTemplateStatement::LeadingWord() {
  if (FTokens.empty() || FTokens[0].HasValue || FTokens[0].Name.empty()) return std::nullopt;
  FTokens[0].Used = true;
  return FTokens[0].Name;
}

// Takes every unused bare word and quoted text, so flags have to be read before it or they end up
// here. The pointers lead into FTokens and live no longer than the statement.
std::vector<const TTemplateToken*> TTemplateStatement::Positional() {
  std::vector<const TTemplateToken*> out;
  for (auto& token : FTokens) {
    if (token.Used || (token.HasValue && !token.Name.empty())) continue;
    token.Used = true;
    out.push_back(&token);
  }
  return out;
}

void TTemplateStatement::CheckAllUsed() const {
  for (const auto& token : FTokens) {
    if (token.Used) continue;
    if (token.Name.empty()) Fail(FKeyword + " takes no text \"" + token.Value + "\"");
    Fail("unknown attribute " + token.Name + " of " + FKeyword);
  }
}
