/*
 * Turns template source into pages of items with fixed positions. Parse joins continued lines into
 * statements, and Statement passes each one to the method for its keyword, which checks it and
 * adds its items to the last page. Boxes without y= go to a cursor running down the page, which
 * Place reads and moves; columns, margins and cursor belong to the current page, while styles last
 * for the whole template. Variables are only marked by SplitTemplateText, so their values play no
 * part here. The first error throws TTemplateError and ends the parse.
 */
#include "report/ReportTemplate.h"

#include <map>
#include <utility>
#include <optional>

#include "report/TemplateStatement.h"

namespace {

// Millimetres in a point: 10 points are about 3.53 mm.
constexpr double PointMm = 25.4 / 72;
// Slack in mm for page checks, so that rounding in sums such as x + w does not refuse a box ending
// exactly at the edge.
constexpr double Tolerance = 0.01;

// Plain ASCII ranges, independent of the locale; Windows-1251 letters above 127 do not count as
// name characters.
bool IsNameStart(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
bool IsNameChar(char ch) { return IsNameStart(ch) || (ch >= '0' && ch <= '9'); }

// What a statement says of its texts; each attribute it leaves out comes from the style.
struct TTextAttributes {
  // An empty optional means "not said", which differs from an explicit "no" or "none": only the
  // latter overrides a style.
  std::optional<std::string> Style, Font;
  std::optional<double> Size, FrameWidth, Padding;
  std::optional<bool> Bold, Italic, Wrap;
  std::optional<TReportColor> Color, FrameColor, Fill;
  std::optional<THorzAlign> Align;
  std::optional<TVertAlign> Valign;
  std::optional<TFrameSides> Frame;
};

// The table grid that row statements fill, valid until the next columns or page statement.
struct TColumns {
  double X = 0;
  std::vector<double> Widths;
  // Either empty or exactly one entry per width; an empty entry leaves that column without a
  // style.
  std::vector<std::string> Styles;
  double RowHeight = 6;
};

// Holds the state of one parse and serves for one only, since Parse moves the result out at the
// end.
class TTemplateParser {
 public:
  TReportTemplate Parse(std::string_view source);

 private:
  void Statement(TTemplateStatement& st);
  void Header(TTemplateStatement& st);
  void Page(TTemplateStatement& st);
  void Style(TTemplateStatement& st);
  void Text(TTemplateStatement& st);
  void Columns(TTemplateStatement& st);
  void Row(TTemplateStatement& st);
  void Line(TTemplateStatement& st);
  void Rect(TTemplateStatement& st);
  void Arc(TTemplateStatement& st, bool full);
  void Drive(TTemplateStatement& st);

  TTemplatePage& CurrentPage(const TTemplateStatement& st);
  // The text attributes of a statement, read and checked once; a named style must exist.
  TTextAttributes ReadTextAttributes(TTemplateStatement& st);
  // The statement's style (else baseStyle, when not empty) with its other attributes over it.
  TTextItem StyledItem(const TTextAttributes& a, const std::string& baseStyle) const;
  TReportPen Pen(TTemplateStatement& st);
  // Fixes y (the flow position when not given) and checks that the box lies on the page.
  void Place(TTemplateStatement& st, double x, std::optional<double> y, double w, double h, double& yOut);
  void CheckPoint(const TTemplateStatement& st, TReportPoint p);

  TReportTemplate FResult;
  bool FHeaderSeen = false;
  // Handed to each statement when it is constructed, so a change affects the following statements
  // only.
  bool FUtf8 = false;
  double FMarginLeft = 0, FMarginTop = 0, FMarginRight = 0, FMarginBottom = 0;
  // Y in mm where the next box without y= begins; starts at the top margin of every page.
  double FCursor = 0;
  // Set only while a page exists and cleared by Page, so a row that finds columns also has a page.
  std::optional<TColumns> FColumns;
  // Each style is stored fully resolved; redefining a base later does not change the styles
  // already made from it.
  std::map<std::string, TTextItem> FStyles;
};

// A byte order mark switches to UTF-8 from the start. The outer loop takes one statement per turn,
// the inner one its physical lines; errors carry the number of the first of these lines.
TReportTemplate TTemplateParser::Parse(std::string_view source) {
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
      // For a last line without a newline this lands one past the size, which both loop conditions
      // treat as the end.
      pos = end + 1;
      ++lineNumber;
      // The carriage return goes first, otherwise a "\" before a Windows line end would not be
      // seen as the last character.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      continued = !line.empty() && line.back() == '\\';
      if (continued) line.remove_suffix(1);
      text += line;
      // A blank takes the place of the "\", so words on either side of the break stay separate.
      if (continued) text += ' ';
    }
    TTemplateStatement st(text, firstLine, FUtf8);
    if (st.Empty()) continue;
    Statement(st);
    // Has to follow the handler: reading an attribute marks it as used, and whatever is left is
    // refused here, so a misspelt name is not silently ignored.
    st.CheckAllUsed();
  }
  if (!FHeaderSeen) throw TTemplateError("not a report template: the first statement must be \"report 1\"");
  if (FResult.Pages.empty()) throw TTemplateError("the template has no page");
  // A member is not moved by a plain return; std::move avoids copying all the pages.
  return std::move(FResult);
}

// Until the header has been seen, only "report" is accepted; after it, "report" is an error.
// Handlers get the statement unread and take from it what they know.
void TTemplateParser::Statement(TTemplateStatement& st) {
  const std::string& k = st.Keyword();
  if (!FHeaderSeen) {
    if (k != "report") throw TTemplateError("not a report template: the first statement must be \"report 1\"");
    return Header(st);
  }
  if (k == "report") st.Fail("\"report\" may stand only once, first");
  if (k == "encoding") {
    auto words = st.Positional();
    if (words.size() != 1 || words[0]->HasValue) st.Fail("encoding takes one name: utf-8 or windows-1251");
    if (words[0]->Name == "utf-8") FUtf8 = true;
    else if (words[0]->Name == "windows-1251") FUtf8 = false;
    else st.Fail("unknown encoding " + words[0]->Name);
  } else if (k == "page") Page(st);
  else if (k == "style") Style(st);
  else if (k == "text") Text(st);
  else if (k == "columns") Columns(st);
  else if (k == "row") Row(st);
  else if (k == "skip") {
    auto words = st.Positional();
    // The distance is a bare word, as in "skip 5", so it arrives as a token name and not as a
    // value.
    auto h = words.size() == 1 && !words[0]->HasValue ? ParseTemplateNumber(words[0]->Name) : std::nullopt;
    if (!h) st.Fail("skip takes one distance in mm");
    double y;
    // A box of no width without y= is enough to check the distance and move the cursor; the
    // resulting y is not needed.
    Place(st, FMarginLeft, std::nullopt, 0, *h, y);
  } else if (k == "cursor") {
    double y = st.RequiredNumber("y");
    // With y given, Place only checks the position and leaves the cursor alone, hence the
    // assignment below. The cursor may also go back up.
    Place(st, FMarginLeft, y, 0, 0, y);
    FCursor = y;
  } else if (k == "line") Line(st);
  else if (k == "rect") Rect(st);
  else if (k == "circle") Arc(st, true);
  else if (k == "arc") Arc(st, false);
  else if (k == "drive") Drive(st);
  else st.Fail("unknown statement " + k);
}

void TTemplateParser::Header(TTemplateStatement& st) {
  auto words = st.Positional();
  if (words.size() != 1 || words[0]->HasValue || words[0]->Name != "1")
    st.Fail("unsupported template version: \"report 1\" expected");
  FHeaderSeen = true;
}

// The reference holds only until another page is added, as the vector may then move its pages.
TTemplatePage& TTemplateParser::CurrentPage(const TTemplateStatement& st) {
  if (FResult.Pages.empty()) st.Fail(st.Keyword() + " before the first page statement");
  return FResult.Pages.back();
}

// Works out the size in three steps, each over the one before: named size, orientation, then
// explicit width= and height=. So "size=A4 orientation=landscape height=100" gives 297 x 100 mm;
// the explicit numbers are not swapped.
void TTemplateParser::Page(TTemplateStatement& st) {
  TTemplatePage page;
  std::string size = st.Text("size").value_or("A4");
  if (size == "A3") page.Width = 297, page.Height = 420;
  else if (size == "A4") page.Width = 210, page.Height = 297;
  else if (size == "A5") page.Width = 148, page.Height = 210;
  else st.Fail("unknown page size " + size + " (A3, A4, A5, or width= and height=)");
  std::string orientation = st.Text("orientation").value_or("portrait");
  if (orientation == "landscape") std::swap(page.Width, page.Height);
  else if (orientation != "portrait") st.Fail("orientation is portrait or landscape");
  page.Width = st.Number("width").value_or(page.Width);
  page.Height = st.Number("height").value_or(page.Height);
  if (page.Width < 10 || page.Height < 10 || page.Width > 2000 || page.Height > 2000)
    st.Fail("page size out of 10..2000 mm");
  auto margins = st.NumberList("margins").value_or(std::vector<double>{10, 10, 10, 10});
  if (margins.size() != 4) st.Fail("margins takes four numbers: left,top,right,bottom");
  for (double m : margins)
    if (m < 0) st.Fail("a margin cannot be negative");
  // At least some width and height must remain between the margins, as default widths are reckoned
  // from them.
  if (margins[0] + margins[2] >= page.Width || margins[1] + margins[3] >= page.Height)
    st.Fail("the margins leave nothing of the page");
  // Flow state starts afresh for the new page: cursor at the top margin and no columns, so rows
  // here need their own columns statement.
  FMarginLeft = margins[0], FMarginTop = margins[1], FMarginRight = margins[2], FMarginBottom = margins[3];
  FCursor = FMarginTop;
  FColumns.reset();
  FResult.Pages.push_back(std::move(page));
}

// Stores only what the statement says, without merging in any style; StyledItem does that. It must
// run before Positional, which would otherwise take bare flags such as "bold" for positional
// words.
TTextAttributes TTemplateParser::ReadTextAttributes(TTemplateStatement& st) {
  TTextAttributes a;
  a.Style = st.Text("style");
  if (a.Style && !FStyles.count(*a.Style)) st.Fail("unknown style " + *a.Style);
  a.Font = st.Text("font");
  if (a.Font && a.Font->empty()) st.Fail("empty font name");
  a.Size = st.Number("size");
  if (a.Size && (*a.Size < 1 || *a.Size > 200)) st.Fail("font size out of 1..200 points");
  a.Bold = st.Flag("bold");
  a.Italic = st.Flag("italic");
  a.Wrap = st.Flag("wrap");
  a.Color = st.Color("color");
  if (auto v = st.Text("align")) {
    if (*v == "left") a.Align = THorzAlign::Left;
    else if (*v == "center") a.Align = THorzAlign::Center;
    else if (*v == "right") a.Align = THorzAlign::Right;
    else st.Fail("align is left, center or right");
  }
  if (auto v = st.Text("valign")) {
    if (*v == "top") a.Valign = TVertAlign::Top;
    else if (*v == "middle") a.Valign = TVertAlign::Middle;
    else if (*v == "bottom") a.Valign = TVertAlign::Bottom;
    else st.Fail("valign is top, middle or bottom");
  }
  if (auto v = st.Text("frame")) {
    // Engaged with all sides off, so "none" removes a frame that the style has. Letters then
    // switch sides on: "lt" gives left and top.
    a.Frame.emplace();
    if (*v == "all") a.Frame = TFrameSides{true, true, true, true};
    else if (*v != "none") {
      for (char ch : *v) {
        if (ch == 'l') a.Frame->Left = true;
        else if (ch == 't') a.Frame->Top = true;
        else if (ch == 'r') a.Frame->Right = true;
        else if (ch == 'b') a.Frame->Bottom = true;
        else st.Fail("frame is none, all, or letters of ltrb");
      }
    }
  }
  a.FrameWidth = st.Number("fwidth");
  // Zero is refused, 5 is allowed.
  if (a.FrameWidth && (*a.FrameWidth <= 0 || *a.FrameWidth > 5)) st.Fail("fwidth out of 0..5 mm");
  a.FrameColor = st.Color("fcolor");
  a.Fill = st.Color("fill");
  a.Padding = st.Number("padding");
  if (a.Padding && (*a.Padding < 0 || *a.Padding > 20)) st.Fail("padding out of 0..20 mm");
  return a;
}

// Starts from the defaults of TTextItem or from a copy of the style, then overwrites just the
// attributes given. A style= in the statement replaces baseStyle entirely; the two are not merged.
TTextItem TTemplateParser::StyledItem(const TTextAttributes& a, const std::string& baseStyle) const {
  TTextItem item;
  const std::string& styleName = a.Style ? *a.Style : baseStyle;
  // The lookup cannot miss: ReadTextAttributes, Style and Columns check names before they get
  // here, and styles are never removed.
  if (!styleName.empty()) item = FStyles.at(styleName);
  if (a.Font) item.Font.Name = *a.Font;
  if (a.Size) item.Font.Size = *a.Size;
  if (a.Bold) item.Font.Bold = *a.Bold;
  if (a.Italic) item.Font.Italic = *a.Italic;
  if (a.Wrap) item.Wrap = *a.Wrap;
  if (a.Color) item.Color = *a.Color;
  if (a.Align) item.Align = *a.Align;
  if (a.Valign) item.Valign = *a.Valign;
  if (a.Frame) item.Frame = *a.Frame;
  if (a.FrameWidth) item.FramePen.Width = *a.FrameWidth;
  if (a.FrameColor) item.FramePen.Color = *a.FrameColor;
  // Giving a colour also turns filling on; a fill that comes from a style can be recoloured this
  // way but not switched off.
  if (a.Fill) item.Filled = true, item.Fill = *a.Fill;
  if (a.Padding) item.Padding = *a.Padding;
  return item;
}

// The name must be the first word after the keyword. A repeated name replaces the style for later
// statements, while items already made keep their copies. The new style is complete before it is
// stored, so "style a base=a size=12" builds on the old "a".
void TTemplateParser::Style(TTemplateStatement& st) {
  auto name = st.LeadingWord();
  if (!name) st.Fail("style needs a name first");
  const std::string base = st.Text("base").value_or("");
  if (!base.empty() && !FStyles.count(base)) st.Fail("unknown style " + base);
  FStyles[*name] = StyledItem(ReadTextAttributes(st), base);
}

// Without y the box takes the cursor position and pushes the cursor down by h: at 10 mm, a height
// of 6 yields y 10 and leaves the cursor at 16. With y given the cursor stays. Limits are the page
// edges, not the margins, so a box may reach into a margin but flow never starts a new page by
// itself.
void TTemplateParser::Place(TTemplateStatement& st, double x, std::optional<double> y, double w, double h,
                            double& yOut) {
  const TTemplatePage& page = CurrentPage(st);
  if (w < 0 || h < 0) st.Fail("width and height cannot be negative");
  yOut = y.value_or(FCursor);
  if (x < -Tolerance || yOut < -Tolerance || x + w > page.Width + Tolerance || yOut + h > page.Height + Tolerance)
    st.Fail(st.Keyword() + " lies outside the page");
  // Moves only after the checks, once the box is known to fit.
  if (!y) FCursor += h;
}

void TTemplateParser::CheckPoint(const TTemplateStatement& st, TReportPoint p) {
  const TTemplatePage& page = CurrentPage(st);
  if (p.X < -Tolerance || p.Y < -Tolerance || p.X > page.Width + Tolerance || p.Y > page.Height + Tolerance)
    st.Fail(st.Keyword() + " lies outside the page");
}

// Places one text box; x falls back to the left margin and y to the cursor.
void TTemplateParser::Text(TTemplateStatement& st) {
  const TTemplatePage& page = CurrentPage(st);
  TTemplateTextItem t;
  t.Item = StyledItem(ReadTextAttributes(st), {});
  t.Trim = st.Flag("trim").value_or(false);
  // Comes after all flags have been read, so that only the quoted text should remain. Attributes
  // with a value, such as x=, are skipped by Positional and can be read later.
  auto words = st.Positional();
  // A quoted text is the token with an empty name; a stray bare word has one and fails here.
  if (words.size() != 1 || !words[0]->Name.empty()) st.Fail("text needs exactly one quoted text");
  t.Text = SplitTemplateText(words[0]->Value);
  t.Item.X = st.Number("x").value_or(FMarginLeft);
  // Reaches to the right margin: on A4 with 10 mm margins and x at 10, the width is 190.
  t.Item.W = st.Number("w").value_or(page.Width - FMarginRight - t.Item.X);
  // One line at 1.3 times the font size plus padding above and below: 10 points with 1 mm padding
  // give about 6.59 mm. Style and size must therefore be resolved first.
  t.Item.H = st.Number("h").value_or(t.Item.Font.Size * PointMm * 1.3 + 2 * t.Item.Padding);
  if (t.Item.W <= 0 || t.Item.H <= 0) st.Fail("text needs a positive width and height");
  Place(st, t.Item.X, st.Number("y"), t.Item.W, t.Item.H, t.Item.Y);
  FResult.Pages.back().Items.push_back(std::move(t));
}

// Records the grid without drawing anything or moving the cursor. The horizontal extent is checked
// here once, which lets Row check only the height.
void TTemplateParser::Columns(TTemplateStatement& st) {
  const TTemplatePage& page = CurrentPage(st);
  TColumns c;
  c.X = st.Number("x").value_or(FMarginLeft);
  auto widths = st.NumberList("widths");
  if (!widths) st.Fail("columns needs widths=");
  c.Widths = *widths;
  double right = c.X;
  for (double w : c.Widths) {
    if (w <= 0) st.Fail("a column width must be positive");
    right += w;
  }
  if (c.X < 0 || right > page.Width + Tolerance) st.Fail("the columns lie outside the page");
  if (auto styles = st.WordList("styles")) {
    if (styles->size() != c.Widths.size()) st.Fail("styles needs one style per column");
    for (const auto& s : *styles)
      if (!s.empty() && !FStyles.count(s)) st.Fail("unknown style " + s);
    c.Styles = *styles;
  }
  c.RowHeight = st.Number("h").value_or(c.RowHeight);
  if (c.RowHeight <= 0) st.Fail("the row height must be positive");
  FColumns = std::move(c);
}

// Builds the cells from left to right, then places the row as one box, so that all cells share the
// same y and height. Fewer cells than columns leave the rest of the row empty; even a row without
// cells takes up its height.
void TTemplateParser::Row(TTemplateStatement& st) {
  if (!FColumns) st.Fail("row before a columns statement");
  const TColumns& c = *FColumns;
  double h = st.Number("h").value_or(c.RowHeight);
  if (h <= 0) st.Fail("the row height must be positive");
  // Read once for the whole row: flags first, so that the cells stand alone afterwards.
  const TTextAttributes attributes = ReadTextAttributes(st);
  bool trim = st.Flag("trim").value_or(false);
  std::vector<TTemplateTextItem> cells;
  double x = c.X;
  size_t column = 0;
  for (const TTemplateToken* word : st.Positional()) {
    bool span = !word->HasValue && word->Name == "+";
    if (!span && !word->Name.empty()) st.Fail("a row holds quoted texts and \"+\" only, not " + word->Name);
    // Counted before any width is used, which keeps the index inside Widths and Styles.
    if (column >= c.Widths.size()) st.Fail("more cells than columns");
    if (span) {
      if (cells.empty()) st.Fail("\"+\" needs a cell before it");
      // A "+" widens the cell before it: with widths 30,40,50 the row "a" + "b" gives a cell 70
      // wide and then one 50 wide.
      cells.back().Item.W += c.Widths[column];
    } else {
      // The row's own style= wins over the column's style; its other attributes apply over both.
      TTemplateTextItem cell;
      cell.Item = StyledItem(attributes, c.Styles.empty() ? std::string() : c.Styles[column]);
      cell.Item.X = x;
      cell.Item.W = c.Widths[column];
      cell.Text = SplitTemplateText(word->Value);
      cell.Trim = trim;
      cells.push_back(std::move(cell));
    }
    // Advances for a "+" as well, so the next cell starts after the spanned column.
    x += c.Widths[column];
    ++column;
  }
  double y;
  // The one call for the whole row moves the cursor once; calling it per cell would stack the
  // cells downwards.
  Place(st, c.X, std::nullopt, 0, h, y);
  for (auto& cell : cells) {
    cell.Item.Y = y;
    cell.Item.H = h;
    FResult.Pages.back().Items.push_back(std::move(cell));
  }
}

// Here width= is the thickness of the stroke; statements with a box name its width w=, so the two
// can stand together. What is left out keeps the TReportPen defaults.
TReportPen TTemplateParser::Pen(TTemplateStatement& st) {
  TReportPen p;
  if (auto v = st.Number("width")) {
    if (*v <= 0 || *v > 5) st.Fail("line width out of 0..5 mm");
    p.Width = *v;
  }
  if (auto v = st.Text("dash")) {
    if (*v == "solid") p.Dash = TLineDash::Solid;
    else if (*v == "dash") p.Dash = TLineDash::Dash;
    else if (*v == "dashdot") p.Dash = TLineDash::DashDot;
    else st.Fail("dash is solid, dash or dashdot");
  }
  if (auto v = st.Color("color")) p.Color = *v;
  return p;
}

// Both ends are absolute page positions; a line neither uses nor moves the cursor.
void TTemplateParser::Line(TTemplateStatement& st) {
  TPolylineItem item;
  item.Points = {{st.RequiredNumber("x1"), st.RequiredNumber("y1")}, {st.RequiredNumber("x2"), st.RequiredNumber("y2")}};
  item.Pen = Pen(st);
  // CheckPoint also fails when there is no page yet, so it must precede the access to the last
  // page.
  for (auto p : item.Points) CheckPoint(st, p);
  FResult.Pages.back().Items.push_back(std::move(item));
}

// Takes part in the flow like a text: without y= it starts at the cursor and moves it down by h.
// The four corners are stored and Closed supplies the last side.
void TTemplateParser::Rect(TTemplateStatement& st) {
  const TTemplatePage& page = CurrentPage(st);
  double x = st.Number("x").value_or(FMarginLeft);
  double w = st.Number("w").value_or(page.Width - FMarginRight - x);
  double h = st.RequiredNumber("h");
  double y;
  Place(st, x, st.Number("y"), w, h, y);
  TPolylineItem item;
  item.Points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  item.Closed = true;
  item.Pen = Pen(st);
  if (auto v = st.Color("fill")) item.Filled = true, item.Fill = *v;
  FResult.Pages.back().Items.push_back(std::move(item));
}

// For a circle, Start and Sweep keep their defaults of 0 and 360, and start= or sweep= is left
// unread and so refused as unknown.
void TTemplateParser::Arc(TTemplateStatement& st, bool full) {
  TArcItem item;
  item.Centre = {st.RequiredNumber("cx"), st.RequiredNumber("cy")};
  item.Radius = st.RequiredNumber("r");
  if (item.Radius <= 0) st.Fail("the radius must be positive");
  if (!full) {
    item.Start = st.RequiredNumber("start");
    item.Sweep = st.RequiredNumber("sweep");
    // A negative sweep runs clockwise; a full turn is left to the circle statement.
    if (item.Sweep <= -360 || item.Sweep >= 360 || item.Sweep == 0) st.Fail("sweep out of -360..360 degrees");
  }
  item.Pen = Pen(st);
  // Two opposite corners of the surrounding square cover the whole circle. An arc is held to the
  // same rule, whatever part of it is drawn: centre x 5 with radius 10 reaches -5 and is refused.
  CheckPoint(st, {item.Centre.X - item.Radius, item.Centre.Y - item.Radius});
  CheckPoint(st, {item.Centre.X + item.Radius, item.Centre.Y + item.Radius});
  FResult.Pages.back().Items.push_back(std::move(item));
}

// Reserves the box and keeps the dimensions as texts with variables, so only their presence can be
// checked here, not whether they are usable numbers.
void TTemplateParser::Drive(TTemplateStatement& st) {
  const TTemplatePage& page = CurrentPage(st);
  TTemplateDriveItem d;
  auto required = [&](const char* name) {
    auto v = st.Text(name);
    if (!v) st.Fail(std::string("drive needs attribute ") + name);
    return SplitTemplateText(*v);
  };
  // A missing attribute and an empty one both end as a text without parts, which stands for "not
  // given".
  auto optional = [&](const char* name) { return SplitTemplateText(st.Text(name).value_or("")); };
  d.D1 = required("d1");
  d.D2 = required("d2");
  d.A = required("a");
  d.Da1 = optional("da1");
  d.Da2 = optional("da2");
  d.Df1 = optional("df1");
  d.Df2 = optional("df2");
  d.Z1 = optional("z1");
  d.Z2 = optional("z2");
  d.Label1 = optional("label1");
  d.Label2 = optional("label2");
  d.ALabel = optional("alabel");
  d.ScalePrefix = optional("scale");
  d.NoData = optional("nodata");
  // Only font and colour are taken over from the resolved style.
  const TTextItem font = StyledItem(ReadTextAttributes(st), {});
  d.Font = font.Font;
  d.Color = font.Color;
  if (auto v = st.Color("beltcolor")) d.BeltColor = *v;
  if (auto v = st.Number("width")) {
    if (*v <= 0 || *v > 5) st.Fail("line width out of 0..5 mm");
    d.LineWidth = *v;
  }
  d.X = st.Number("x").value_or(FMarginLeft);
  d.W = st.Number("w").value_or(page.Width - FMarginRight - d.X);
  d.H = st.RequiredNumber("h");
  if (d.W < 20 || d.H < 20) st.Fail("a drive drawing needs at least 20 x 20 mm");
  Place(st, d.X, st.Number("y"), d.W, d.H, d.Y);
  FResult.Pages.back().Items.push_back(std::move(d));
}

}  // namespace

// Looks for "[" and takes a variable only if a name and "]" follow directly. Neighbouring literal
// pieces are merged: "d = [D1] mm [x" becomes "d = ", the variable D1 and " mm [x". An empty text
// gives no parts.
TTemplateText SplitTemplateText(const std::string& text) {
  TTemplateText parts;
  auto literal = [&](std::string_view s) {
    // Keeps empty literals out, for instance between two adjacent variables.
    if (s.empty()) return;
    if (parts.empty() || parts.back().Variable) parts.push_back({std::string(s), false});
    else parts.back().Text += s;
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
    // Needs at least one name character, so "[]" and "[1]" remain literal.
    if (end > open + 1 && end < text.size() && text[end] == ']') {
      parts.push_back({text.substr(open + 1, end - open - 1), true});
      pos = end + 1;
    } else {
      literal("[");
      // Steps over the bracket alone, so a variable right behind it is still found: "[[D1]" gives
      // "[" and the variable D1.
      pos = open + 1;
    }
  }
  return parts;
}

// A new parser for each call, so no styles or encoding carry over between templates.
TReportTemplate ParseTemplate(std::string_view source) { return TTemplateParser().Parse(source); }
