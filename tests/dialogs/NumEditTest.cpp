// The numeric edit on a headless form: key filter, reading, text formats, range colour, events.
#include <gtest/gtest.h>

#include "dialogs/NumEdit.h"
#include "ui/Forms.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

namespace {

using ui::user::Focus;
using ui::user::Paste;
using ui::user::Type;
constexpr ui::TColor Red = ui::RGBColor(255, 0, 0);

// A form with two edits, so that tests can move the focus away from the numeric one and back.
class NumEditTest : public ::testing::Test {
 protected:
  NumEditTest() {
    ui::UseHeadless();
    edit.SetParent(form.get());
    other.SetParent(form.get());
    form->Show();
  }
  // Focused first, so that the text set afterwards is the one typed into.
  void Start(TNumEditValueType type, const std::string& text) {
    Focus(edit);
    // Changing the type and entering the edit both rewrite the text, so the text is set last and
    // stands exactly as given, even when it is no number.
    edit.SetValueType(type);
    edit.SetText(text);
  }

  // Must stay above the two references: members are initialised in this order, and both controls
  // are made by the form.
  ui::TFormPtr<ui::TForm> form = ui::CreateForm<ui::TForm>();
  TNumEdit& edit = form->Add<TNumEdit>("edtPower");
  ui::TEdit& other = form->Add<ui::TEdit>("edtOther");
};

TEST_F(NumEditTest, NewControl) {
  const TNumEdit fresh;
  EXPECT_EQ(fresh.Text(), "0.00");
  EXPECT_EQ(fresh.Width(), 55);
  EXPECT_EQ(fresh.Value(), 0);
  EXPECT_EQ(fresh.ValueType(), TNumEditValueType::vtNmFloat);
  EXPECT_EQ(fresh.Decimals(), 3);
  // Equal limits mean that no range is set, so a new edit accepts any number.
  EXPECT_EQ(fresh.MinValue(), 0);
  EXPECT_EQ(fresh.MaxValue(), 0);
  EXPECT_EQ(fresh.Font().Color, ui::TEdit().Font().Color);
}

TEST_F(NumEditTest, KeyFilterLooksAtTheWholeText) {
  using enum TNumEditValueType;
  struct Case { TNumEditValueType type; std::string before, keys, after; };
  const Case cases[] = {
      {vtNmFloat, "", "12,5", "12.5"},              // a comma enters a point
      {vtNmFloat, "1.5", ".,", "1.5"},              // a second point, either way, is refused
      {vtNmFloat, "", "-1-2", "-12"},               // one minus sign only
      {vtNmFloat, "12", "-", "12-"},                // at any position
      {vtNmFloat, "7", "a+eE Ж\r\x1b\x03\x16\x18\x01\t", "7"},   // letters, blanks, control keys
      {vtNmFloat, "123", "\b\b", "1"},
      {vtNmInteger, "", "3.,4", "34"},
      {vtNmInteger, "-", "-5", "-5"},
      {vtNmInteger, "9", "\b\r", ""},
      // Pasted text is not filtered, but what is typed next still looks at all of it.
      {vtNmFloat, "x.y-", ".-5", "x.y-5"},
  };
  // In "-1-2" the second minus is refused and the digits go in, giving "-12". In the last case the
  // text already holds a point and a minus, so just the 5 is added.
  for (const Case& c : cases) {
    Start(c.type, c.before);
    Type(edit, c.keys);
    EXPECT_EQ(edit.Text(), c.after) << c.before << " + " << c.keys;
  }
}

TEST_F(NumEditTest, PointOverASelectionHoldingTheOnlyPointIsRefused) {
  Start(TNumEditValueType::vtNmFloat, "1.5");
  // Selects the point itself. Typing over it would leave one point in the text, but the filter
  // counts the selected one as well, and the refused key must not delete the selection either.
  edit.SelStart = 1;
  edit.SelLength = 1;
  Type(edit, ".");
  EXPECT_EQ(edit.Text(), "1.5");
}

TEST_F(NumEditTest, OnKeyPressSeesTheFilteredKeyAndMayRefuseMore) {
  std::string seen;
  edit.OnKeyPress = [&](ui::TComponent&, char& key) {
    // A refused key may reach the handler as 0, logged as '#', or not at all; the checks below
    // allow both. Of "1,x-2" the comma arrives as a point, x never shows up, and the minus arrives
    // but is refused by the handler, leaving "1.2".
    seen += key ? key : '#';
    if (key == '-') key = 0;
  };
  Start(TNumEditValueType::vtNmFloat, "");
  Type(edit, "1,x-2");
  EXPECT_EQ(seen.substr(0, 2), "1.");
  EXPECT_NE(seen.find('-'), std::string::npos);
  EXPECT_EQ(seen.find('x'), std::string::npos);
  EXPECT_EQ(edit.Text(), "1.2");
}

TEST_F(NumEditTest, AnyTextReadsAsItsNumberOrZero) {
  // The whole text must be a number. Blanks before it are accepted, blanks after it are not, and a
  // pasted comma is not turned into a point, so "1,5" reads as 0.
  struct Case { std::string text; double value; };
  const Case cases[] = {
      {"12.5", 12.5}, {"-0.25", -0.25}, {"5.", 5}, {".5", 0.5}, {"1e3", 1000}, {"+2E-1", 0.2},
      {" 2", 2}, {"", 0}, {".", 0}, {"-", 0}, {"   ", 0}, {"2 ", 0}, {"1,5", 0}, {"1.2.3", 0},
      {"1e", 0}, {"abc", 0}, {"--1", 0}, {"0.0004", 0.0004},
  };
  for (const Case& c : cases) {
    Paste(edit, c.text);
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(edit.Value(), c.value) << '"' << c.text << '"';
  }
}

TEST_F(NumEditTest, FloatingTextFormat) {
  // The number is rounded to the given decimals, then trailing zeros and a bare point go. With 3
  // decimals 0.0004 becomes "0", and -0.0004 loses its sign as well.
  struct Case { int decimals; double x; std::string text; };
  const Case cases[] = {
      {3, 12.5, "12.5"}, {3, 2, "2"}, {3, 0, "0"}, {3, 0.0004, "0"}, {3, -0.0004, "0"},
      {3, 1234.56789, "1234.568"}, {3, -7.25, "-7.25"}, {2, 100, "100"}, {0, 42, "42"},
      {5, 0.00001, "0.00001"}, {3, 1e6, "1000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumEditFloatText(c.decimals, c.x), c.text) << c.x;

  edit.SetValue(1234.56789L);
  EXPECT_EQ(edit.Text(), "1234.568");
  // Changing the decimals rewrites the text at once, without a new value being written.
  edit.SetDecimals(1);
  EXPECT_EQ(edit.Text(), "1234.6");
}

TEST_F(NumEditTest, WholeNumberTextRoundsTiesToEven) {
  struct Case { std::string text, whole; };
  const Case cases[] = {{"2.5", "2"}, {"3.5", "4"}, {"-2.5", "-2"}, {"2.51", "3"}, {"-0.4", "0"},
                        {"7", "7"}, {"abc", "0"}};
  for (const Case& c : cases) {
    // Back to floating first, so that the later switch to whole numbers is a real change in each
    // round and rewrites the pasted text.
    edit.SetValueType(TNumEditValueType::vtNmFloat);
    Paste(edit, c.text);
    edit.SetValueType(TNumEditValueType::vtNmInteger);
    EXPECT_EQ(edit.Text(), c.whole) << c.text;
  }
  // Writing Value uses the floating format in a whole-number edit too.
  edit.SetValue(2.5L);
  EXPECT_EQ(edit.Text(), "2.5");
}

TEST_F(NumEditTest, OutOfRangeTextIsRedUntilValueIsWritten) {
  const ui::TColor normal = edit.Font().Color;
  edit.SetMinValue(1);
  edit.SetMaxValue(10);
  Start(TNumEditValueType::vtNmFloat, "");
  // Typing is not limited: 12 is above 10, so the text turns red, but Value still reads 12.
  // Writing the same 12 through SetValue cuts it to 10 and brings the normal colour back.
  Type(edit, "12");
  EXPECT_EQ(edit.Font().Color, Red);
  EXPECT_EQ(edit.Value(), 12);
  edit.SetValue(12);
  EXPECT_EQ(edit.Text(), "10");
  EXPECT_EQ(edit.Value(), 10);
  EXPECT_EQ(edit.Font().Color, normal);
  edit.SetValue(-5);
  EXPECT_EQ(edit.Text(), "1");
  Paste(edit, "0.5");
  EXPECT_EQ(edit.Font().Color, Red);
  Paste(edit, "abc");                                 // reads as 0, below the range
  EXPECT_EQ(edit.Font().Color, Red);
  Paste(edit, "10");
  EXPECT_EQ(edit.Font().Color, normal);
}

TEST_F(NumEditTest, WithoutARangeNothingIsRed) {
  // Runs while both limits are still 0. The second part shows that equal limits switch the range
  // off even when they are not zero: 7 is not red with 5 and 5.
  for (const char* text : {"1e300", "-99999", "0"}) {
    Paste(edit, text);
    EXPECT_NE(edit.Font().Color, Red) << text;
  }
  edit.SetMinValue(5);
  edit.SetMaxValue(5);
  Paste(edit, "7");
  EXPECT_NE(edit.Font().Color, Red);
}

TEST_F(NumEditTest, MovingALimitMovesTheValueIntoTheRange) {
  edit.SetMaxValue(10);
  edit.SetValue(3);
  // The value 3 was valid from 0 to 10; raising the lower limit to 5 lifts it to 5 at once.
  edit.SetMinValue(5);
  EXPECT_EQ(edit.Text(), "5");
  EXPECT_EQ(edit.Value(), 5);
}

TEST_F(NumEditTest, WritingValueNeverKeepsOrOverwritesTypedTextByMistake) {
  // Nobody reads Value while the engineer types: the number written still shows.
  Start(TNumEditValueType::vtNmFloat, "");
  Type(edit, "5");
  // The edit was empty, and so 0, before the 5 was typed. A comparison with a number remembered
  // from then would find 0 unchanged and leave the 5 showing.
  edit.SetValue(0);
  EXPECT_EQ(edit.Text(), "0");
  // A limit that leaves the typed number inside the range leaves its text alone.
  edit.SetMaxValue(10);
  // The backspace removes the 0 written above, so the text is "7", inside the range of 2 to 10.
  Type(edit, "\b7");
  edit.SetMinValue(2);
  EXPECT_EQ(edit.Text(), "7");
}

TEST_F(NumEditTest, TypedTextStaysUntilTheEditIsEnteredAgain) {
  // The text and value expected after leaving the edit, then after entering it again. Entering can
  // lose digits: 0.0004 stays readable until then and becomes 0 when the text is rewritten with 3
  // decimals.
  struct Case { std::string typed; double whileTyped; std::string rewritten; double after; };
  const Case cases[] = {
      {"5.", 5, "5", 5},
      {"0.0004", 0.0004, "0", 0},
      {"12.50", 12.5, "12.5", 12.5},
      {"-", 0, "0", 0},
  };
  for (const Case& c : cases) {
    Start(TNumEditValueType::vtNmFloat, "");
    Type(edit, c.typed);
    Focus(other);
    EXPECT_EQ(edit.Text(), c.typed);
    EXPECT_EQ(edit.Value(), c.whileTyped);
    Focus(edit);
    EXPECT_EQ(edit.Text(), c.rewritten);
    EXPECT_EQ(edit.Value(), c.after);
  }
  edit.SetValueType(TNumEditValueType::vtNmInteger);
  Paste(edit, "2.5");
  Focus(other);
  Focus(edit);
  EXPECT_EQ(edit.Text(), "2");
}

TEST_F(NumEditTest, EventOrder) {
  edit.SetMinValue(1);
  edit.SetMaxValue(10);
  // The focus is elsewhere while "12." is pasted, so the later Focus(edit) is a real entry. The
  // handlers are attached after this set-up and log just the three steps below.
  Focus(other);
  Paste(edit, "12.");
  std::vector<std::string> log;
  edit.OnChange = [&](ui::TComponent& sender) {
    log.push_back("change:" + static_cast<ui::TEdit&>(sender).Text() +
                  (static_cast<ui::TControl&>(sender).Font().Color == Red ? ":red" : ":normal"));
  };
  edit.OnEnter = [&](ui::TComponent&) { log.push_back("enter:" + edit.Text()); };
  edit.OnExit = [&](ui::TComponent&) { log.push_back("exit:" + edit.Text()); };
  Focus(edit);                                         // rewrite (a change) before OnEnter
  Type(edit, "5");                                     // colour set before OnChange
  Focus(other);                                        // leaving changes nothing
  // Entering shortens "12." to "12", already above 10 and so red; the typed 5 is added at the end
  // and gives 125.
  const std::vector<std::string> expected = {"change:12:red", "enter:12", "change:125:red", "exit:125"};
  EXPECT_EQ(log, expected);
}

}  // namespace
