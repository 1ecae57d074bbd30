#pragma once
// A parsed report template: the layout of every page with positions already fixed and texts still
// holding the names of the variables that the report asks for while it is built.
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/ReportLayout.h"

struct TTextPart {
  std::string text;        // a literal, or the variable's name
  bool variable = false;
};
using TTemplateText = std::vector<TTextPart>;

struct TTemplateTextItem {
  TTextItem item;          // everything but the text
  TTemplateText text;
  bool trim = false;       // blanks around each variable's value dropped
};

struct TTemplateDriveItem {
  double x = 0, y = 0, w = 0, h = 0;
  TTemplateText d1, d2, a;         // pitch diameters and centre distance, mm
  TTemplateText da1, da2, df1, df2, z1, z2;  // outside and root diameters, tooth counts: teeth drawn when given
  TTemplateText label1, label2;    // captions over the pulleys
  TTemplateText aLabel;            // text of the centre-distance dimension; the value of a when not given
  TTemplateText scalePrefix;       // before the scale ("1:5"); no scale caption when not given
  TTemplateText noData;            // shown in place of a drawing that the values do not allow
  TReportFont font;
  TReportColor color;
  TReportColor beltColor{0, 0, 160};
  double lineWidth = 0.35;
};

using TTemplateItem = std::variant<TTemplateTextItem, TPolylineItem, TArcItem, TTemplateDriveItem>;

struct TTemplatePage {
  double width = 210, height = 297;
  std::vector<TTemplateItem> items;
};

struct TReportTemplate {
  std::vector<TTemplatePage> pages;
};

// A template that cannot be read; the text names the line and what is wrong with it.
class TTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the whole text (Windows-1251, or UTF-8 when the template says so). Throws TTemplateError.
TReportTemplate ParseTemplate(std::string_view source);

// "[name]" marks a variable (name: letters, digits and "_", not starting with a digit); any other
// "[" is printed as written.
TTemplateText SplitTemplateText(const std::string& text);
