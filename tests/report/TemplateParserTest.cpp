// The template text format: placing, styles, texts with variables, and every kind of bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "report/ReportTemplate.h"

namespace {

// Looks at the first page only. An index past the end or an item of another kind throws, which
// fails the test instead of reading a wrong item.
const TTemplateTextItem& TextAt(const TReportTemplate& t, size_t i) {
  return std::get<TTemplateTextItem>(t.Pages.at(0).Items.at(i));
}

// Puts variables in braces, so that a recognised "[reP1]" shows as "{reP1}" while brackets kept as
// plain text still show as brackets.
std::string Joined(const TTemplateText& text) {
  std::string out;
  for (const auto& p : text) out += p.Variable ? "{" + p.Text + "}" : p.Text;
  return out;
}

// The flow position can be followed through the source: the title starts at the top margin, y =
// 10, and is 8 high, skip 2 leads to 20, and the two rows of 5 take 20 to 25 and 25 to 30. The
// text with its own y stands outside this flow.
TEST(TemplateParser, PlacesFlowTextsRowsAndSpansFromTheMargins) {
  auto t = ParseTemplate(
      "report 1\n"
      "# comment line\n"
      "page size=A4 margins=20,10,10,5   # trailing comment\n"
      "style cell size=8 frame=all padding=0.5\n"
      "style num base=cell align=right\n"
      "text h=8 bold \"Title [reP1]\"\n"
      "skip 2\n"
      "columns x=30 widths=100,20,30 styles=cell,cell,num h=5\n"
      "row \"Power\" \"kW\" \"[reP1]\"\n"
      "row style=cell italic \"Pulley width\" \"[reB0]\" +\n"
      "text x=50 y=200 w=40 h=10 valign=top \\\n"
      "     align=center \"after\\nbreak\"\n"
      "text \"flow continues\"\n");
  ASSERT_EQ(t.Pages.size(), 1u);
  // One title, three cells, two cells in the row with "+", the fixed text and the last text. The
  // skip and columns statements add no items.
  ASSERT_EQ(t.Pages[0].Items.size(), 8u);
  const auto& title = TextAt(t, 0).Item;
  EXPECT_DOUBLE_EQ(title.X, 20);
  EXPECT_DOUBLE_EQ(title.Y, 10);
  // The A4 width less the side margins: 210 - 20 - 10 = 180.
  EXPECT_DOUBLE_EQ(title.W, 180);
  EXPECT_TRUE(title.Font.Bold);
  EXPECT_EQ(Joined(TextAt(t, 0).Text), "Title {reP1}");

  const auto& value = TextAt(t, 3).Item;   // third cell of the first row
  // The columns' x counts from the page edge, not from the margin: 30 + 100 + 20 = 150.
  EXPECT_DOUBLE_EQ(value.X, 150);
  EXPECT_DOUBLE_EQ(value.Y, 20);
  EXPECT_DOUBLE_EQ(value.H, 5);
  EXPECT_EQ(value.Align, THorzAlign::Right);
  // Style num sets only the alignment; the size and the frame reach it from its base, cell.
  EXPECT_DOUBLE_EQ(value.Font.Size, 8);
  EXPECT_TRUE(value.Frame.Left && value.Frame.Bottom);

  const auto& spanned = TextAt(t, 5).Item;   // "[reB0]" over the last two columns
  // The "+" widens the cell before it by the next column: the cell starts at 30 + 100 = 130 and is
  // 20 + 30 = 50 wide.
  EXPECT_DOUBLE_EQ(spanned.X, 130);
  EXPECT_DOUBLE_EQ(spanned.W, 50);
  EXPECT_DOUBLE_EQ(spanned.Y, 25);
  EXPECT_EQ(spanned.Align, THorzAlign::Left);   // the row's style wins over the column's
  EXPECT_TRUE(spanned.Font.Italic);

  const auto& fixed = TextAt(t, 6);
  EXPECT_DOUBLE_EQ(fixed.Item.Y, 200);
  EXPECT_EQ(fixed.Item.Valign, TVertAlign::Top);
  // This attribute stands after a backslash at the line end, so reading it shows that the two
  // source lines were joined into one statement.
  EXPECT_EQ(fixed.Item.Align, THorzAlign::Center);
  EXPECT_EQ(Joined(fixed.Text), "after\nbreak");
  EXPECT_DOUBLE_EQ(TextAt(t, 7).Item.Y, 30);   // the fixed text did not move the flow
}

// Each cell starts from its own column's style (or the row's style=), and the row's other
// attributes go over it.
TEST(TemplateParser, RowAttributesGoOverEachColumnsStyle) {
  auto t = ParseTemplate(
      "report 1\npage\n"
      "style a size=7 align=right\n"
      "style b size=9 italic frame=lt\n"
      "style c base=b align=center padding=2\n"
      "columns widths=20,20,20,20 styles=a,b,c,\n"
      "row bold align=left \"1\" \"2\" \"3\" \"4\"\n"
      "row style=a \"5\" \"6\"\n");
  // One entry per cell in reading order. Style c takes size 9, italic and the left frame from b
  // and adds its own padding of 2, but its centring gives way to the row's align=left. The fourth
  // column has an empty style name and so shows the defaults: size 10, padding 1.
  struct TExpected {
    double size;
    bool italic, frameLeft;
    THorzAlign align;
    double padding;
  } expected[] = {
      {7, false, false, THorzAlign::Left, 1}, {9, true, true, THorzAlign::Left, 1},
      {9, true, true, THorzAlign::Left, 2},   {10, false, false, THorzAlign::Left, 1},
      {7, false, false, THorzAlign::Right, 1}, {7, false, false, THorzAlign::Right, 1}};
  ASSERT_EQ(t.Pages.at(0).Items.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const TTextItem& cell = TextAt(t, i).Item;
    EXPECT_DOUBLE_EQ(cell.Font.Size, expected[i].size) << i;
    // The first four cells belong to the bold row; the second row has no attribute beyond its
    // style.
    EXPECT_EQ(cell.Font.Bold, i < 4) << i;
    EXPECT_EQ(cell.Font.Italic, expected[i].italic) << i;
    EXPECT_EQ(cell.Frame.Left, expected[i].frameLeft) << i;
    EXPECT_EQ(cell.Align, expected[i].align) << i;
    EXPECT_DOUBLE_EQ(cell.Padding, expected[i].padding) << i;
  }
}

// All three sources are compared with ordinary literals, so whatever encoding a template is
// written in, its texts must end up in the one used for the program's own strings.
TEST(TemplateParser, TextsAreWindows1251UnlessTheTemplateSaysUtf8) {
  auto cp = ParseTemplate("report 1\npage\ntext \"\xCC\xEE\xE4\xF3\xEB\xFC\"\n");
  EXPECT_EQ(Joined(TextAt(cp, 0).Text), "Модуль");
  auto utf8 = ParseTemplate("report 1\nencoding utf-8\npage\ntext \"\xD0\x9C\xD0\xBE\xD0\xB4\xD1\x83\xD0\xBB\xD1\x8C\"\n");
  EXPECT_EQ(Joined(TextAt(utf8, 0).Text), "Модуль");
  // The byte order mark alone selects UTF-8, without an encoding statement, and lines may end in
  // CR LF.
  auto bom = ParseTemplate("\xEF\xBB\xBFreport 1\r\npage\r\ntext \"\xD0\x9C\"\r\n");
  EXPECT_EQ(Joined(TextAt(bom, 0).Text), "М");
}

TEST(TemplateParser, PagesOfEverySizeAndShapes) {
  auto t = ParseTemplate(
      "report 1\npage size=A5 orientation=landscape\n"
      "line x1=0 y1=0 x2=210 y2=148 width=0.5 dash=dashdot color=#FF0080\n"
      "circle cx=50 cy=50 r=10\narc cx=100 cy=50 r=20 start=90 sweep=-45\n"
      "page width=100 height=50\nrect x=0 y=0 w=100 h=50 fill=#EEEEEE\n");
  ASSERT_EQ(t.Pages.size(), 2u);
  // A5 is 148 x 210 mm; landscape swaps the sides. The line to x = 210, y = 148 ends exactly in
  // the corner, so the page edge itself still counts as inside.
  EXPECT_DOUBLE_EQ(t.Pages[0].Width, 210);
  EXPECT_DOUBLE_EQ(t.Pages[0].Height, 148);
  const auto& line = std::get<TPolylineItem>(t.Pages[0].Items[0]);
  EXPECT_EQ(line.Pen.Dash, TLineDash::DashDot);
  EXPECT_EQ(line.Pen.Color, (TReportColor{255, 0, 128}));
  // A circle has no item type of its own: it is stored as an arc with a full sweep of 360.
  EXPECT_DOUBLE_EQ(std::get<TArcItem>(t.Pages[0].Items[1]).Sweep, 360);
  EXPECT_DOUBLE_EQ(std::get<TArcItem>(t.Pages[0].Items[2]).Sweep, -45);
  const auto& rect = std::get<TPolylineItem>(t.Pages[1].Items[0]);
  EXPECT_TRUE(rect.Closed && rect.Filled);
  // Four corners are enough, since Closed supplies the last side; a fifth point would be counted
  // as one more against the page's limit.
  EXPECT_EQ(rect.Points.size(), 4u);
}

// A text's background: from its own fill= or from its style's, as the shipped sheet's header cells.
TEST(TemplateParser, TextsTakeTheirFillFromThemselvesOrTheirStyle) {
  auto t = ParseTemplate("report 1\npage\nstyle th fill=#E4E4E4 frame=all\n"
                         "text style=th h=5 \"head\"\ntext fill=#102030 h=5 \"own\"\ntext h=5 \"plain\"\n");
  EXPECT_TRUE(TextAt(t, 0).Item.Filled);
  EXPECT_EQ(TextAt(t, 0).Item.Fill, (TReportColor{0xE4, 0xE4, 0xE4}));
  EXPECT_TRUE(TextAt(t, 1).Item.Filled);
  EXPECT_EQ(TextAt(t, 1).Item.Fill, (TReportColor{0x10, 0x20, 0x30}));
  EXPECT_FALSE(TextAt(t, 2).Item.Filled);
  // The shipped sheet: its header cells ("Параметр", "Ед. изм.", "Значение") are grey, the others not.
  std::ifstream in("Forms/Report/ToothedBelt.frf", std::ios::binary);
  ASSERT_TRUE(in) << "the build copies the template beside the binaries";
  std::stringstream text;
  text << in.rdbuf();
  const auto shipped = ParseTemplate(text.str());
  int headers = 0, filled = 0;
  for (const auto& item : shipped.Pages.at(0).Items)
    if (const auto* cell = std::get_if<TTemplateTextItem>(&item)) {
      const bool header = Joined(cell->Text) == "Параметр";
      headers += header;
      filled += cell->Item.Filled;
      if (header) {
        EXPECT_EQ(cell->Item.Fill, (TReportColor{0xE4, 0xE4, 0xE4}));
      }
    }
  EXPECT_EQ(headers, 4);   // the inputs, the belt, the pulleys, the geometry and forces
  EXPECT_GT(filled, headers);
}

TEST(TemplateParser, VariablesAreBracketedNamesAndEveryOtherBracketIsText) {
  // A name starts with a letter or an underscore and holds no blank, so "[1abc]" and "[a b]" stay
  // text. In "[[inZ1]]" the inner pair makes the variable and the outer brackets are printed. A
  // bracket that is never closed is text too, not an error.
  struct TCase {
    const char* text;
    const char* parts;
  } cases[] = {
      {"a [reP1] b", "a {reP1} b"}, {"[reA][reLp]", "{reA}{reLp}"}, {"[[inZ1]]", "[{inZ1}]"},
      {"[1abc]", "[1abc]"},         {"[a b]", "[a b]"},             {"[]", "[]"},
      {"tail [", "tail ["},         {"[open", "[open"},              {"[_x9]", "{_x9}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(SplitTemplateText(c.text)), c.parts) << c.text;
}

TEST(TemplateParser, BadTemplatesNameTheLineAndTheFault) {
  // Each message is a fragment to be found in the full text, so an entry quotes the line number
  // only where it matters. Several sources are wrong by position alone: x=190 w=30 would end at
  // 220 mm on a page 210 mm wide, margins of 100 and 110 use up those 210 mm, and a circle at cx=5
  // with r=10 would reach x = -5.
  struct TCase {
    const char* source;
    const char* message;
  } cases[] = {
      {"", "not a report template"},
      {"page\n", "not a report template"},
      {"report 2\n", "line 1: unsupported template version"},
      {"report 1\n", "no page"},
      {"report 1\ntext \"x\"\n", "line 2: text before the first page"},
      {"report 1\npage\nreport 1\n", "line 3: \"report\" may stand only once"},
      {"report 1\npage\nbox x=1\n", "line 3: unknown statement box"},
      {"report 1\npage\ntext \"open\n", "line 3: quoted text without its closing quote"},
      {"report 1\npage\ntext \"a\\q\"\n", "unknown escape \\q"},
      {"report 1\npage\ntext \"end\\", "quoted text without its closing quote"},
      {"report 1\npage\ntext colour=#000000 \"x\"\n", "unknown attribute colour of text"},
      {"report 1\npage\ntext x=1x \"x\"\n", "attribute x: \"1x\" is not a number"},
      {"report 1\npage\ntext x=1e3 \"x\"\n", "attribute x: \"1e3\" is not a number"},
      {"report 1\npage\ntext x= \"x\"\n", "attribute x without a value"},
      {"report 1\npage\ntext x=1 x=2 \"x\"\n", "attribute x given twice"},
      {"report 1\npage\ntext =1 \"x\"\n", "\"=\" without an attribute name"},
      {"report 1\npage\ntext \"a\"\"b\"\n", "blank expected after a quoted text"},
      {"report 1\npage\ntext\n", "text needs exactly one quoted text"},
      {"report 1\npage\ntext \"a\" \"b\"\n", "text needs exactly one quoted text"},
      {"report 1\npage\ntext x=190 w=30 \"x\"\n", "text lies outside the page"},
      {"report 1\npage\ntext y=295 h=5 \"x\"\n", "text lies outside the page"},
      {"report 1\npage\ntext w=-5 \"x\"\n", "positive width and height"},
      {"report 1\npage\ntext color=red \"x\"\n", "colour expected as #RRGGBB"},
      {"report 1\npage\ntext color=#12345G \"x\"\n", "colour expected as #RRGGBB"},
      {"report 1\npage\ntext bold=maybe \"x\"\n", "bold takes yes or no"},
      {"report 1\npage\ntext style=none \"x\"\n", "unknown style none"},
      {"report 1\npage\ntext size=0 \"x\"\n", "font size out of 1..200"},
      {"report 1\npage\ntext align=middle \"x\"\n", "align is left, center or right"},
      {"report 1\npage\ntext frame=ltx \"x\"\n", "frame is none, all, or letters of ltrb"},
      {"report 1\npage size=B5\n", "unknown page size B5"},
      {"report 1\npage margins=1,2,3\n", "margins takes four numbers"},
      {"report 1\npage margins=100,0,110,0\n", "the margins leave nothing"},
      {"report 1\npage width=5\n", "page size out of 10..2000"},
      {"report 1\nencoding koi8-r\n", "unknown encoding koi8-r"},
      {"report 1\npage\nrow \"x\"\n", "row before a columns statement"},
      {"report 1\npage\ncolumns widths=50,0\n", "a column width must be positive"},
      {"report 1\npage\ncolumns widths=150,100\n", "the columns lie outside the page"},
      {"report 1\npage\ncolumns widths=50,50 styles=a\n", "styles needs one style per column"},
      {"report 1\npage\ncolumns widths=50\nrow \"a\" \"b\"\n", "more cells than columns"},
      {"report 1\npage\ncolumns widths=50,50\nrow + \"a\"\n", "\"+\" needs a cell before it"},
      {"report 1\npage\ncolumns widths=50\nrow cell\n", "quoted texts and \"+\" only, not cell"},
      {"report 1\npage\nskip\n", "skip takes one distance"},
      {"report 1\npage\nskip 300\n", "skip lies outside the page"},
      {"report 1\npage\nline x1=0 y1=0 x2=300 y2=0\n", "line lies outside the page"},
      {"report 1\npage\nline x1=0 y1=0 x2=10\n", "line needs attribute y2"},
      {"report 1\npage\ncircle cx=5 cy=50 r=10\n", "circle lies outside the page"},
      {"report 1\npage\narc cx=50 cy=50 r=10 start=0 sweep=0\n", "sweep out of -360..360"},
      {"report 1\npage\nline x1=0 y1=0 x2=1 y2=1 dash=dotted\n", "dash is solid, dash or dashdot"},
      {"report 1\npage\ndrive h=50 d1=\"[reD1]\" d2=\"[reD2]\"\n", "drive needs attribute a"},
      {"report 1\npage\ndrive h=10 d1=\"1\" d2=\"2\" a=\"3\"\n", "at least 20 x 20 mm"},
      {"report 1\npage\nstyle\n", "style needs a name first"},
      {"report 1\npage\nstyle size=8 x\n", "style needs a name first"},
      {"report 1\npage\nstyle x y\n", "unknown attribute y of style"},
      {"report 1\npage\nstyle x base=y\n", "line 3: unknown style y"},
      {"report 1\npage\ncolumns widths=50,50 styles=,z\n", "line 3: unknown style z"},
  };
  for (const auto& c : cases) {
    try {
      ParseTemplate(c.source);
      // Reached when nothing was thrown. It records the failure without leaving the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const TTemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.source << "\n -> " << e.what();
    }
  }
}

// Messages quote names and texts in the code page of messages, once converted, and show control
// characters as their codes.
TEST(TemplateParser, MessagesQuoteTheTemplateReadably) {
  // Copies the UTF-8 bytes of a u8 literal unchanged into a std::string. The expected messages are
  // ordinary literals, so the comparison shows that the parser converted the quoted words.
  const auto utf8 = [](std::u8string_view text) { return std::string(text.begin(), text.end()); };
  const struct {
    std::string source;
    std::string message;   // the whole text after the line number
  } cases[] = {
      {"report 1\nencoding utf-8\npage\n" + utf8(u8"страница\n"), "unknown statement страница"},
      {"\xEF\xBB\xBFreport 1\npage\n" + utf8(u8"text цвет=#000000 \"x\"\n"), "unknown attribute цвет of text"},
      {"report 1\nencoding utf-8\npage\n" + utf8(u8"text x=1ж \"x\"\n"), "attribute x: \"1ж\" is not a number"},
      {"report 1\npage\ntext x=1\x01\x1B \"x\"\n", "attribute x: \"1\\x01\\x1B\" is not a number"},
      {"report 1\npage\nbo\x7Fx\n", "unknown statement bo\\x7Fx"},
  };
  for (const auto& c : cases) {
    try {
      ParseTemplate(c.source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const TTemplateError& e) {
      const std::string text = e.what();
      const auto colon = text.find(": ");
      EXPECT_EQ(colon == std::string::npos ? text : text.substr(colon + 2), c.message) << c.source;
    }
  }
}

// A file that cannot be opened gives an empty string, so the caller has to check the size. Binary
// mode keeps the bytes as they are on disk.
std::string ShippedTemplate() {
  std::ifstream in("Forms/Report/ToothedBelt.frf", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The example of the format's description reads as it says.
TEST(TemplateParser, DocumentedExampleReads) {
  std::ifstream in(TB_SOURCE_DIR "/report/TEMPLATE.md", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // The marker is matched byte for byte, line feeds included, so renaming the heading or saving
  // the description with CR LF stops the test at the ASSERT below.
  const std::string doc = s.str(), start = "## Example\n\n```\n";
  size_t from = doc.find(start);
  ASSERT_NE(from, std::string::npos);
  from += start.size();
  // Takes what lies between the opening fence and the next one, without the fences themselves.
  auto t = ParseTemplate(doc.substr(from, doc.find("```", from) - from));
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_EQ(t.Pages[0].Items.size(), 4u);
  EXPECT_EQ(Joined(TextAt(t, 0).Text), "Результат");
  EXPECT_EQ(TextAt(t, 2).Item.Align, THorzAlign::Right);
}

// Cut short or garbled, the template is read or refused with TTemplateError, never past its end.
TEST(TemplateParser, TruncatedOrGarbledTemplatesFailCleanly) {
  const std::string full = ShippedTemplate();
  ASSERT_GT(full.size(), 1000u);
  // Cuts after 0, 7, 14 and so on bytes, which lets the end fall inside words, numbers and quoted
  // texts. Nothing is asserted about the result, since some cuts are still valid templates;
  // another exception type or a crash fails the test.
  for (size_t n = 0; n < full.size(); n += 7) {
    std::string cut = full.substr(0, n);   // its own buffer, so a read past it is caught by ASan
    try {
      ParseTemplate(cut);
    } catch (const TTemplateError&) {
    }
  }
  // The fixed seed gives the same garbled templates on each run, so a failing round can be
  // repeated.
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::string garbled = full;
    // Up to eight bytes change per round: a position may be drawn twice, or a byte replaced by
    // itself.
    for (int k = 0; k < 8; ++k) garbled[random() % garbled.size()] = static_cast<char>(random() % 256);
    try {
      ParseTemplate(garbled);
    } catch (const TTemplateError&) {
    }
  }
}

}  // namespace
