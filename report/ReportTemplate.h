#pragma once
// A parsed report template: the layout of every page with positions already fixed and texts still
// holding the names of the variables that the report asks for while it is built.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/ReportLayout.h"
#include "report/TemplateError.h"

struct TTextPart {
  std::string Text;        // a literal, or the variable's name
  bool Variable = false;
};
using TTemplateText = std::vector<TTextPart>;

struct TTemplateTextItem {
  TTextItem Item;          // everything but the text
  TTemplateText Text;
  bool Trim = false;       // blanks around each variable's value dropped
};

struct TTemplateDriveItem {
  double X = 0, Y = 0, W = 0, H = 0;
  TTemplateText D1, D2, A;         // pitch diameters and centre distance, mm
  TTemplateText Da1, Da2, Df1, Df2, Z1, Z2;  // outside and root diameters, tooth counts: teeth drawn when given
  TTemplateText Label1, Label2;    // captions over the pulleys
  TTemplateText ALabel;            // text of the centre-distance dimension; the value of a when not given
  TTemplateText ScalePrefix;       // before the scale ("1:5"); no scale caption when not given
  TTemplateText NoData;            // shown in place of a drawing that the values do not allow
  TReportFont Font;
  TReportColor Color;
  TReportColor BeltColor{0, 0, 160};
  double LineWidth = 0.35;
};

using TTemplateItem = std::variant<TTemplateTextItem, TPolylineItem, TArcItem, TTemplateDriveItem>;

struct TTemplatePage {
  double Width = 210, Height = 297;
  std::vector<TTemplateItem> Items;
};

struct TReportTemplate {
  std::vector<TTemplatePage> Pages;
};

// Parses the whole text (Windows-1251, or UTF-8 when the template says so) into UTF-8 texts.
// Throws TTemplateError.
TReportTemplate ParseTemplate(std::string_view source);

// "[name]" marks a variable (name: letters, digits and "_", not starting with a digit); any other
// "[" is printed as written.
TTemplateText SplitTemplateText(const std::string& text);
