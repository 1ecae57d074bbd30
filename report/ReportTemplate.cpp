#include "report/ReportTemplate.h"

#include <map>
#include <utility>
#include <optional>

#include "report/TemplateStatement.h"

namespace {

constexpr double kPointMm = 25.4 / 72;
constexpr double kTolerance = 0.01;

bool IsNameStart(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
bool IsNameChar(char ch) { return IsNameStart(ch) || (ch >= '0' && ch <= '9'); }

// What a statement says of its texts; each attribute it leaves out comes from the style.
struct TTextAttributes {
  std::optional<std::string> style, font;
  std::optional<double> size, frameWidth, padding;
  std::optional<bool> bold, italic, wrap;
  std::optional<TReportColor> color, frameColor, fill;
  std::optional<THorzAlign> align;
  std::optional<TVertAlign> valign;
  std::optional<TFrameSides> frame;
};

struct TColumns {
  double x = 0;
  std::vector<double> widths;
  std::vector<std::string> styles;
  double rowHeight = 6;
};

class TTemplateParser {
 public:
  TReportTemplate parse(std::string_view source);

 private:
  void statement(TTemplateStatement& st);
  void header(TTemplateStatement& st);
  void page(TTemplateStatement& st);
  void style(TTemplateStatement& st);
  void text(TTemplateStatement& st);
  void columns(TTemplateStatement& st);
  void row(TTemplateStatement& st);
  void line(TTemplateStatement& st);
  void rect(TTemplateStatement& st);
  void arc(TTemplateStatement& st, bool full);
  void drive(TTemplateStatement& st);

  TTemplatePage& currentPage(const TTemplateStatement& st);
  // The text attributes of a statement, read and checked once; a named style must exist.
  TTextAttributes readTextAttributes(TTemplateStatement& st);
  // The statement's style (else baseStyle, when not empty) with its other attributes over it.
  TTextItem styledItem(const TTextAttributes& a, const std::string& baseStyle) const;
  TReportPen pen(TTemplateStatement& st);
  // Fixes y (the flow position when not given) and checks that the box lies on the page.
  void place(TTemplateStatement& st, double x, std::optional<double> y, double w, double h, double& yOut);
  void checkPoint(const TTemplateStatement& st, TReportPoint p);

  TReportTemplate FResult;
  bool FHeaderSeen = false;
  bool FUtf8 = false;
  double FMarginLeft = 0, FMarginTop = 0, FMarginRight = 0, FMarginBottom = 0;
  double FCursor = 0;
  std::optional<TColumns> FColumns;
  std::map<std::string, TTextItem> FStyles;
};

TReportTemplate TTemplateParser::parse(std::string_view source) {
  if (source.substr(0, 3) == "\xEF\xBB\xBF") {
    FUtf8 = true;
    source.remove_prefix(3);
  }
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    // A statement runs on over lines that end with "\".
    std::string text;
    int firstLine = lineNumber + 1;
    bool continued = true;
    while (continued && pos < source.size()) {
      size_t end = source.find('\n', pos);
      if (end == std::string_view::npos) end = source.size();
      std::string_view line = source.substr(pos, end - pos);
      pos = end + 1;
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      continued = !line.empty() && line.back() == '\\';
      if (continued) line.remove_suffix(1);
      text += line;
      if (continued) text += ' ';
    }
    TTemplateStatement st(text, firstLine, FUtf8);
    if (st.empty()) continue;
    statement(st);
    st.checkAllUsed();
  }
  if (!FHeaderSeen) throw TTemplateError("not a report template: the first statement must be \"report 1\"");
  if (FResult.pages.empty()) throw TTemplateError("the template has no page");
  return std::move(FResult);
}

void TTemplateParser::statement(TTemplateStatement& st) {
  const std::string& k = st.keyword();
  if (!FHeaderSeen) {
    if (k != "report") throw TTemplateError("not a report template: the first statement must be \"report 1\"");
    return header(st);
  }
  if (k == "report") st.fail("\"report\" may stand only once, first");
  if (k == "encoding") {
    auto words = st.positional();
    if (words.size() != 1 || words[0]->hasValue) st.fail("encoding takes one name: utf-8 or windows-1251");
    if (words[0]->name == "utf-8") FUtf8 = true;
    else if (words[0]->name == "windows-1251") FUtf8 = false;
    else st.fail("unknown encoding " + words[0]->name);
  } else if (k == "page") page(st);
  else if (k == "style") style(st);
  else if (k == "text") text(st);
  else if (k == "columns") columns(st);
  else if (k == "row") row(st);
  else if (k == "skip") {
    auto words = st.positional();
    auto h = words.size() == 1 && !words[0]->hasValue ? ParseTemplateNumber(words[0]->name) : std::nullopt;
    if (!h) st.fail("skip takes one distance in mm");
    double y;
    place(st, FMarginLeft, std::nullopt, 0, *h, y);
  } else if (k == "cursor") {
    double y = st.requiredNumber("y");
    place(st, FMarginLeft, y, 0, 0, y);
    FCursor = y;
  } else if (k == "line") line(st);
  else if (k == "rect") rect(st);
  else if (k == "circle") arc(st, true);
  else if (k == "arc") arc(st, false);
  else if (k == "drive") drive(st);
  else st.fail("unknown statement " + k);
}

void TTemplateParser::header(TTemplateStatement& st) {
  auto words = st.positional();
  if (words.size() != 1 || words[0]->hasValue || words[0]->name != "1")
    st.fail("unsupported template version: \"report 1\" expected");
  FHeaderSeen = true;
}

TTemplatePage& TTemplateParser::currentPage(const TTemplateStatement& st) {
  if (FResult.pages.empty()) st.fail(st.keyword() + " before the first page statement");
  return FResult.pages.back();
}

void TTemplateParser::page(TTemplateStatement& st) {
  TTemplatePage page;
  std::string size = st.text("size").value_or("A4");
  if (size == "A3") page.width = 297, page.height = 420;
  else if (size == "A4") page.width = 210, page.height = 297;
  else if (size == "A5") page.width = 148, page.height = 210;
  else st.fail("unknown page size " + size + " (A3, A4, A5, or width= and height=)");
  std::string orientation = st.text("orientation").value_or("portrait");
  if (orientation == "landscape") std::swap(page.width, page.height);
  else if (orientation != "portrait") st.fail("orientation is portrait or landscape");
  page.width = st.number("width").value_or(page.width);
  page.height = st.number("height").value_or(page.height);
  if (page.width < 10 || page.height < 10 || page.width > 2000 || page.height > 2000)
    st.fail("page size out of 10..2000 mm");
  auto margins = st.numberList("margins").value_or(std::vector<double>{10, 10, 10, 10});
  if (margins.size() != 4) st.fail("margins takes four numbers: left,top,right,bottom");
  for (double m : margins)
    if (m < 0) st.fail("a margin cannot be negative");
  if (margins[0] + margins[2] >= page.width || margins[1] + margins[3] >= page.height)
    st.fail("the margins leave nothing of the page");
  FMarginLeft = margins[0], FMarginTop = margins[1], FMarginRight = margins[2], FMarginBottom = margins[3];
  FCursor = FMarginTop;
  FColumns.reset();
  FResult.pages.push_back(std::move(page));
}

TTextAttributes TTemplateParser::readTextAttributes(TTemplateStatement& st) {
  TTextAttributes a;
  a.style = st.text("style");
  if (a.style && !FStyles.count(*a.style)) st.fail("unknown style " + *a.style);
  a.font = st.text("font");
  if (a.font && a.font->empty()) st.fail("empty font name");
  a.size = st.number("size");
  if (a.size && (*a.size < 1 || *a.size > 200)) st.fail("font size out of 1..200 points");
  a.bold = st.flag("bold");
  a.italic = st.flag("italic");
  a.wrap = st.flag("wrap");
  a.color = st.color("color");
  if (auto v = st.text("align")) {
    if (*v == "left") a.align = THorzAlign::Left;
    else if (*v == "center") a.align = THorzAlign::Center;
    else if (*v == "right") a.align = THorzAlign::Right;
    else st.fail("align is left, center or right");
  }
  if (auto v = st.text("valign")) {
    if (*v == "top") a.valign = TVertAlign::Top;
    else if (*v == "middle") a.valign = TVertAlign::Middle;
    else if (*v == "bottom") a.valign = TVertAlign::Bottom;
    else st.fail("valign is top, middle or bottom");
  }
  if (auto v = st.text("frame")) {
    a.frame.emplace();
    if (*v == "all") a.frame = TFrameSides{true, true, true, true};
    else if (*v != "none") {
      for (char ch : *v) {
        if (ch == 'l') a.frame->left = true;
        else if (ch == 't') a.frame->top = true;
        else if (ch == 'r') a.frame->right = true;
        else if (ch == 'b') a.frame->bottom = true;
        else st.fail("frame is none, all, or letters of ltrb");
      }
    }
  }
  a.frameWidth = st.number("fwidth");
  if (a.frameWidth && (*a.frameWidth <= 0 || *a.frameWidth > 5)) st.fail("fwidth out of 0..5 mm");
  a.frameColor = st.color("fcolor");
  a.fill = st.color("fill");
  a.padding = st.number("padding");
  if (a.padding && (*a.padding < 0 || *a.padding > 20)) st.fail("padding out of 0..20 mm");
  return a;
}

TTextItem TTemplateParser::styledItem(const TTextAttributes& a, const std::string& baseStyle) const {
  TTextItem item;
  const std::string& styleName = a.style ? *a.style : baseStyle;
  if (!styleName.empty()) item = FStyles.at(styleName);
  if (a.font) item.font.name = *a.font;
  if (a.size) item.font.size = *a.size;
  if (a.bold) item.font.bold = *a.bold;
  if (a.italic) item.font.italic = *a.italic;
  if (a.wrap) item.wrap = *a.wrap;
  if (a.color) item.color = *a.color;
  if (a.align) item.align = *a.align;
  if (a.valign) item.valign = *a.valign;
  if (a.frame) item.frame = *a.frame;
  if (a.frameWidth) item.framePen.width = *a.frameWidth;
  if (a.frameColor) item.framePen.color = *a.frameColor;
  if (a.fill) item.filled = true, item.fill = *a.fill;
  if (a.padding) item.padding = *a.padding;
  return item;
}

void TTemplateParser::style(TTemplateStatement& st) {
  auto name = st.leadingWord();
  if (!name) st.fail("style needs a name first");
  const std::string base = st.text("base").value_or("");
  if (!base.empty() && !FStyles.count(base)) st.fail("unknown style " + base);
  FStyles[*name] = styledItem(readTextAttributes(st), base);
}

void TTemplateParser::place(TTemplateStatement& st, double x, std::optional<double> y, double w, double h,
                            double& yOut) {
  const TTemplatePage& page = currentPage(st);
  if (w < 0 || h < 0) st.fail("width and height cannot be negative");
  yOut = y.value_or(FCursor);
  if (x < -kTolerance || yOut < -kTolerance || x + w > page.width + kTolerance || yOut + h > page.height + kTolerance)
    st.fail(st.keyword() + " lies outside the page");
  if (!y) FCursor += h;
}

void TTemplateParser::checkPoint(const TTemplateStatement& st, TReportPoint p) {
  const TTemplatePage& page = currentPage(st);
  if (p.x < -kTolerance || p.y < -kTolerance || p.x > page.width + kTolerance || p.y > page.height + kTolerance)
    st.fail(st.keyword() + " lies outside the page");
}

void TTemplateParser::text(TTemplateStatement& st) {
  const TTemplatePage& page = currentPage(st);
  TTemplateTextItem t;
  t.item = styledItem(readTextAttributes(st), {});
  t.trim = st.flag("trim").value_or(false);
  auto words = st.positional();
  if (words.size() != 1 || !words[0]->name.empty()) st.fail("text needs exactly one quoted text");
  t.text = SplitTemplateText(words[0]->value);
  t.item.x = st.number("x").value_or(FMarginLeft);
  t.item.w = st.number("w").value_or(page.width - FMarginRight - t.item.x);
  t.item.h = st.number("h").value_or(t.item.font.size * kPointMm * 1.3 + 2 * t.item.padding);
  if (t.item.w <= 0 || t.item.h <= 0) st.fail("text needs a positive width and height");
  place(st, t.item.x, st.number("y"), t.item.w, t.item.h, t.item.y);
  FResult.pages.back().items.push_back(std::move(t));
}

void TTemplateParser::columns(TTemplateStatement& st) {
  const TTemplatePage& page = currentPage(st);
  TColumns c;
  c.x = st.number("x").value_or(FMarginLeft);
  auto widths = st.numberList("widths");
  if (!widths) st.fail("columns needs widths=");
  c.widths = *widths;
  double right = c.x;
  for (double w : c.widths) {
    if (w <= 0) st.fail("a column width must be positive");
    right += w;
  }
  if (c.x < 0 || right > page.width + kTolerance) st.fail("the columns lie outside the page");
  if (auto styles = st.wordList("styles")) {
    if (styles->size() != c.widths.size()) st.fail("styles needs one style per column");
    for (const auto& s : *styles)
      if (!s.empty() && !FStyles.count(s)) st.fail("unknown style " + s);
    c.styles = *styles;
  }
  c.rowHeight = st.number("h").value_or(c.rowHeight);
  if (c.rowHeight <= 0) st.fail("the row height must be positive");
  FColumns = std::move(c);
}

void TTemplateParser::row(TTemplateStatement& st) {
  if (!FColumns) st.fail("row before a columns statement");
  const TColumns& c = *FColumns;
  double h = st.number("h").value_or(c.rowHeight);
  if (h <= 0) st.fail("the row height must be positive");
  // Read once for the whole row: flags first, so that the cells stand alone afterwards.
  const TTextAttributes attributes = readTextAttributes(st);
  bool trim = st.flag("trim").value_or(false);
  std::vector<TTemplateTextItem> cells;
  double x = c.x;
  size_t column = 0;
  for (const TTemplateToken* word : st.positional()) {
    bool span = !word->hasValue && word->name == "+";
    if (!span && !word->name.empty()) st.fail("a row holds quoted texts and \"+\" only, not " + word->name);
    if (column >= c.widths.size()) st.fail("more cells than columns");
    if (span) {
      if (cells.empty()) st.fail("\"+\" needs a cell before it");
      cells.back().item.w += c.widths[column];
    } else {
      // The row's own style= wins over the column's style; its other attributes apply over both.
      TTemplateTextItem cell;
      cell.item = styledItem(attributes, c.styles.empty() ? std::string() : c.styles[column]);
      cell.item.x = x;
      cell.item.w = c.widths[column];
      cell.text = SplitTemplateText(word->value);
      cell.trim = trim;
      cells.push_back(std::move(cell));
    }
    x += c.widths[column];
    ++column;
  }
  double y;
  place(st, c.x, std::nullopt, 0, h, y);
  for (auto& cell : cells) {
    cell.item.y = y;
    cell.item.h = h;
    FResult.pages.back().items.push_back(std::move(cell));
  }
}

TReportPen TTemplateParser::pen(TTemplateStatement& st) {
  TReportPen p;
  if (auto v = st.number("width")) {
    if (*v <= 0 || *v > 5) st.fail("line width out of 0..5 mm");
    p.width = *v;
  }
  if (auto v = st.text("dash")) {
    if (*v == "solid") p.dash = TLineDash::Solid;
    else if (*v == "dash") p.dash = TLineDash::Dash;
    else if (*v == "dashdot") p.dash = TLineDash::DashDot;
    else st.fail("dash is solid, dash or dashdot");
  }
  if (auto v = st.color("color")) p.color = *v;
  return p;
}

void TTemplateParser::line(TTemplateStatement& st) {
  TPolylineItem item;
  item.points = {{st.requiredNumber("x1"), st.requiredNumber("y1")}, {st.requiredNumber("x2"), st.requiredNumber("y2")}};
  item.pen = pen(st);
  for (auto p : item.points) checkPoint(st, p);
  FResult.pages.back().items.push_back(std::move(item));
}

void TTemplateParser::rect(TTemplateStatement& st) {
  const TTemplatePage& page = currentPage(st);
  double x = st.number("x").value_or(FMarginLeft);
  double w = st.number("w").value_or(page.width - FMarginRight - x);
  double h = st.requiredNumber("h");
  double y;
  place(st, x, st.number("y"), w, h, y);
  TPolylineItem item;
  item.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  item.closed = true;
  item.pen = pen(st);
  if (auto v = st.color("fill")) item.filled = true, item.fill = *v;
  FResult.pages.back().items.push_back(std::move(item));
}

void TTemplateParser::arc(TTemplateStatement& st, bool full) {
  TArcItem item;
  item.centre = {st.requiredNumber("cx"), st.requiredNumber("cy")};
  item.radius = st.requiredNumber("r");
  if (item.radius <= 0) st.fail("the radius must be positive");
  if (!full) {
    item.start = st.requiredNumber("start");
    item.sweep = st.requiredNumber("sweep");
    if (item.sweep <= -360 || item.sweep >= 360 || item.sweep == 0) st.fail("sweep out of -360..360 degrees");
  }
  item.pen = pen(st);
  checkPoint(st, {item.centre.x - item.radius, item.centre.y - item.radius});
  checkPoint(st, {item.centre.x + item.radius, item.centre.y + item.radius});
  FResult.pages.back().items.push_back(std::move(item));
}

void TTemplateParser::drive(TTemplateStatement& st) {
  const TTemplatePage& page = currentPage(st);
  TTemplateDriveItem d;
  auto required = [&](const char* name) {
    auto v = st.text(name);
    if (!v) st.fail(std::string("drive needs attribute ") + name);
    return SplitTemplateText(*v);
  };
  auto optional = [&](const char* name) { return SplitTemplateText(st.text(name).value_or("")); };
  d.d1 = required("d1");
  d.d2 = required("d2");
  d.a = required("a");
  d.da1 = optional("da1");
  d.da2 = optional("da2");
  d.df1 = optional("df1");
  d.df2 = optional("df2");
  d.z1 = optional("z1");
  d.z2 = optional("z2");
  d.label1 = optional("label1");
  d.label2 = optional("label2");
  d.aLabel = optional("alabel");
  d.scalePrefix = optional("scale");
  d.noData = optional("nodata");
  const TTextItem font = styledItem(readTextAttributes(st), {});
  d.font = font.font;
  d.color = font.color;
  if (auto v = st.color("beltcolor")) d.beltColor = *v;
  if (auto v = st.number("width")) {
    if (*v <= 0 || *v > 5) st.fail("line width out of 0..5 mm");
    d.lineWidth = *v;
  }
  d.x = st.number("x").value_or(FMarginLeft);
  d.w = st.number("w").value_or(page.width - FMarginRight - d.x);
  d.h = st.requiredNumber("h");
  if (d.w < 20 || d.h < 20) st.fail("a drive drawing needs at least 20 x 20 mm");
  place(st, d.x, st.number("y"), d.w, d.h, d.y);
  FResult.pages.back().items.push_back(std::move(d));
}

}  // namespace

TTemplateText SplitTemplateText(const std::string& text) {
  TTemplateText parts;
  auto literal = [&](std::string_view s) {
    if (s.empty()) return;
    if (parts.empty() || parts.back().variable) parts.push_back({std::string(s), false});
    else parts.back().text += s;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('[', pos);
    if (open == std::string::npos) {
      literal(std::string_view(text).substr(pos));
      break;
    }
    literal(std::string_view(text).substr(pos, open - pos));
    size_t end = open + 1;
    if (end < text.size() && IsNameStart(text[end]))
      while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end > open + 1 && end < text.size() && text[end] == ']') {
      parts.push_back({text.substr(open + 1, end - open - 1), true});
      pos = end + 1;
    } else {
      literal("[");
      pos = open + 1;
    }
  }
  return parts;
}

TReportTemplate ParseTemplate(std::string_view source) { return TTemplateParser().parse(source); }
