/*
 * Prepares text for the tool's output: translation, number lists, padding and JSON quoting.
 * UseEnglishTexts has to run before the first text is printed, since ToolText translates at the
 * moment of the call.
 */
#include "tools/toothedbelt/CliText.h"

#include <cstdio>

#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"

std::string_view EnglishDictionary();   // made by the build from editions/en/KeltPlus.Dic

std::string ToolText(const std::string& text) { return Translate(text); }

void UseEnglishTexts() {
  LoadDictionaryBytes(std::string(EnglishDictionary()));
}

// Modules 2, 3 and 4 with "," give "2,3,4", which the JSON printer puts straight between brackets;
// an empty list gives an empty text.
std::string ModuleList(const TarModule& modules, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < modules.size(); ++i) text += (i ? separator : "") + FormatGeneral(modules[i]);
  return text;
}

// Counts the bytes that start a character, skipping continuation bytes (10xxxxxx): "мм" is 4 bytes
// but 2 places, so width 10 adds 8 spaces. A longer text is returned uncut.
std::string PadUtf8(const std::string& utf8, std::size_t width) {
  std::size_t places = 0;
  for (unsigned char ch : utf8) places += (ch & 0xC0) != 0x80;
  return std::string(width > places ? width - places : 0, ' ') + utf8;
}

void PrintInputsHeading(const TCliOptions& o, const TarModule& modules, std::ostream& out) {
  const auto u = ToolText;
  out << u("Мощность ") << FormatGeneral(o.Power) << u(" кВт, частота вращения малого шкива ") << FormatGeneral(o.Speed)
      << u(" об/мин, передаточное число ") << FormatGeneral(o.Ratio) << u(", профиль зуба: ")
      << u(TCalcState().BeltTypeName(o.Profile)) << '\n'
      << u("Допустимые модули: ") << ModuleList(modules, ", ") << u(" мм") << '\n';
}

std::string JsonString(const std::string& utf8) {
  std::string text = "\"";
  for (const char ch : utf8) {
    switch (ch) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '\t': text += "\\t"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
          text += escape;
        } else {
          text += ch;
        }
    }
  }
  return text + "\"";
}
