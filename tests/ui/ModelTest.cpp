// Components, published string properties, controls' own behaviour, layout.
#include <gtest/gtest.h>

#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

using namespace ui;

// Add makes the form the owner of the component, whether or not it is a visible control: the menu
// item is counted with the label and the edit. The index follows creation, and the search by name
// ignores case.
TEST(Component, OwnsInCreationOrderAndFindsByName) {
  TForm form;
  auto& a = form.Add<TLabel>("lblA");
  auto& b = form.Add<TEdit>("edtB");
  auto& item = form.Add<TMenuItem>("miC");
  ASSERT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(&form.Components(0), &a);
  EXPECT_EQ(&form.Components(1), &b);
  EXPECT_EQ(&form.Components(2), &item);
  EXPECT_EQ(form.FindComponent("EDTB"), &b);
  EXPECT_EQ(form.FindComponent("none"), nullptr);
  EXPECT_EQ(a.Owner(), &form);
}

TEST(Component, StringPropertiesByName) {
  TForm form;
  TComponent* comps[] = {&form.Add<TLabel>("l"), &form.Add<TEdit>("e"), &form.Add<TButton>("b"),
                         &form.Add<TSpeedItem>("s"), &form.Add<TMenuItem>("m"), &form.Add<TTabSheet>("t"),
                         &form.Add<TMemo>("memo"), &form.Add<TSaveDialog>("d")};
  // comp is an index into comps above, so the order of that array and the numbers in the cases
  // must change together.
  struct Case { int comp; const char* prop; bool published; };
  const Case cases[] = {
      {0, "Caption", true}, {0, "hint", true},  {1, "Caption", false}, {1, "Hint", true}, {1, "Text", true},
      {2, "CAPTION", true}, {3, "Caption", true}, {3, "Hint", true},   {4, "Caption", true},
      {5, "Caption", true}, {6, "Caption", false}, {6, "Hint", true},  {7, "Title", true}, {7, "Hint", false},
      {0, "Color", false}};
  for (const Case& c : cases) {
    TComponent& comp = *comps[c.comp];
    SCOPED_TRACE(std::string(comp.ClassName()) + "." + c.prop);
    // A marker value: for a property that is not published, GetStringProp must return false and
    // also leave the caller's string as it was. The second read below shows the same after a
    // refused SetStringProp.
    std::string before = "untouched";
    EXPECT_EQ(comp.GetStringProp(c.prop, before), c.published);
    EXPECT_EQ(comp.SetStringProp(c.prop, "Новый"), c.published);
    std::string after = "untouched";
    comp.GetStringProp(c.prop, after);
    EXPECT_EQ(after, c.published ? "Новый" : "untouched");
  }
  // Setting through the name reaches the control's own state.
  EXPECT_EQ(static_cast<TLabel*>(comps[0])->Caption(), "Новый");
  EXPECT_EQ(static_cast<TSpeedItem*>(comps[3])->Hint(), "Новый");
}

TEST(Edit, TypingRunsTheKeyFilterAndFiresChangePerCharacter) {
  TEdit edit;
  std::vector<std::string> seen;
  // The filter may change the key, here a comma to a point, or set it to 0 to swallow it.
  edit.OnKeyPress = [](TComponent&, char& key) {
    if (key == ',') key = '.';
    if (key == 'x') key = 0;
  };
  edit.OnChange = [&](TComponent& s) { seen.push_back(static_cast<TEdit&>(s).Text()); };
  // Traced: "1" gives 1, the comma gives "1.", x is swallowed without an event, 5 gives "1.5",
  // backspace takes it back to "1." and 7 gives "1.7". That is five changes for six characters.
  for (char ch : std::string("1,x5\b7")) edit.TypeChar(ch);
  EXPECT_EQ(edit.Text(), "1.7");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1.", "1.5", "1.", "1.7"}));
  edit.SetText("1.7");                       // same text: no change event
  EXPECT_EQ(seen.size(), 5u);
  // With the first character selected, typing replaces it instead of inserting, and the caret ends
  // up behind the new character, at 1.
  edit.SelStart = 0;
  edit.SelLength = 1;
  edit.TypeChar('9');
  EXPECT_EQ(edit.Text(), "9.7");
  EXPECT_EQ(edit.SelStart, 1);
}

// All three kinds of line break split the text, and reading it back gives \r\n for each.
TEST(Memo, LinesAndTextAgree) {
  TMemo memo;
  int changes = 0;
  memo.OnChange = [&](TComponent&) { ++changes; };
  memo.SetText("один\r\nдва\rтри\nчетыре");
  EXPECT_EQ(memo.Lines().Count(), 4);
  EXPECT_EQ(memo.Lines()[2], "три");
  EXPECT_EQ(memo.Text(), "один\r\nдва\r\nтри\r\nчетыре");
  memo.SetText("");
  // Empty text is no lines at all, not one empty line. The two changes counted below are one for
  // each SetText.
  EXPECT_EQ(memo.Lines().Count(), 0);
  EXPECT_EQ(changes, 2);
}

// What the engineer types or pastes stops at the bound; what the program sets is not cut.
TEST(Memo, EditsStopAtTheMaxLength) {
  // TextEdited stands for the user's edit and SetText for the program's. A line break counts as
  // two characters against the bound: "ab", \r\n and "c" make 5, so "def" is cut.
  TMemo memo;
  memo.MaxLength = 5;
  memo.TextEdited("ab\r\ncdef");
  EXPECT_EQ(memo.Text(), "ab\r\nc");
  memo.TextEdited("abc");
  EXPECT_EQ(memo.Text(), "abc");
  memo.SetText("longer than five");
  EXPECT_EQ(memo.Text(), "longer than five");
}

TEST(ComboBox, ItemsSelectionAndChangeEvent) {
  TComboBox combo;
  int changes = 0;
  combo.OnChange = [&](TComponent&) { ++changes; };
  combo.Items().Add("2");
  combo.Items().Add("2.5");
  combo.SetItemIndex(1);
  EXPECT_EQ(changes, 0);                     // set by the program: no event
  combo.Items().Set(1, "3");                 // replacing a text keeps the selection
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(combo.Text(), "3");
  // Select acts as the user's choice and fires the event, unlike SetItemIndex above.
  combo.Select(0);
  EXPECT_EQ(changes, 1);
  // An index past the end clears the selection instead of being clamped to the last item.
  combo.SetItemIndex(5);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(1);
  // An item is selected first, so that Clear is seen to drop the selection and the text along with
  // the items.
  combo.Clear();
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
}

TEST(Buttons, CheckBoxAndRadioButtonsFireClickOnChangeOnly) {
  TPanel panel;
  TCheckBox chb;
  TRadioButton one, two;
  // The shared parent makes the two buttons one group, in which checking one unchecks the other.
  one.SetParent(&panel);
  two.SetParent(&panel);
  std::vector<std::string> clicks;
  auto log = [&](TComponent& s) { clicks.push_back(s.Name()); };
  chb.SetName("chb"); one.SetName("one"); two.SetName("two");
  chb.OnClick = one.OnClick = two.OnClick = log;
  // For the check box OnClick follows the state, not the mouse: the first SetChecked fires it, the
  // repeat does not, and Click turns the box off and fires it again. Hence "chb" twice.
  chb.SetChecked(true);
  chb.SetChecked(true);
  chb.Click();                               // the user's click toggles
  EXPECT_FALSE(chb.Checked());
  one.Click();
  // Checking two unchecks one, yet one logs no second click: the button that loses its mark fires
  // nothing.
  two.Click();
  two.Click();                               // already checked: nothing
  EXPECT_FALSE(one.Checked());
  EXPECT_TRUE(two.Checked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"chb", "chb", "one", "two"}));
}

// Sizes pass down from the form to the page control, its sheet, and the bar and panel on the
// sheet. The bar takes its strip without being given an alignment here, and the client-aligned
// panel gets what is left.
TEST(Layout, AlignedChildrenShareTheClientArea) {
  TForm form;
  form.SetClientSize(575, 321);
  auto& pc = form.Add<TPageControl>("pcMain");
  pc.SetParent(&form);
  pc.SetAlign(TAlign::Client);
  auto& page1 = form.Add<TTabSheet>("tsPage1");
  auto& page2 = form.Add<TTabSheet>("tsSubjectCalc");
  page1.SetPageControl(&pc);
  page2.SetPageControl(&pc);
  auto& bar = form.Add<TSpeedBar>("SpeedBar");
  bar.SetParent(&page1);
  auto& panel = form.Add<TPanel>("Panel1");
  panel.SetParent(&page1);
  panel.SetAlign(TAlign::Client);
  EXPECT_EQ(pc.Bounds(), (TRect{0, 0, 575, 321}));
  // The sheet is smaller than the page control, so the expected sizes are taken from it and not
  // from the form's 575 by 321.
  const TRect sheet = page1.Bounds();
  EXPECT_EQ(bar.Bounds(), (TRect{0, 0, 31, sheet.Height}));
  EXPECT_EQ(panel.Bounds(), (TRect{31, 0, sheet.Width - 31, sheet.Height}));
  form.SetClientSize(600, 321);              // a wider form widens the client-aligned panel
  EXPECT_EQ(panel.Width(), page1.Width() - 31);
  // The page control keeps 8 pixels of the width for itself, so the sheet is 592 wide and the
  // panel 592 - 31 = 561.
  EXPECT_EQ(page1.Width(), 600 - 8);

  // The first sheet added became the active one without being asked for.
  EXPECT_EQ(pc.ActivePage(), &page1);
  EXPECT_EQ(pc.TabCount(), 2);
  // A tab's text and its sheet's caption are one value, so setting it by index shows in page2.
  pc.SetTabText(1, "Subject");
  EXPECT_EQ(page2.Caption(), "Subject");
  pc.SetActivePage(&page2);
  EXPECT_EQ(pc.TabIndex(), 1);
  // Showing depends on the parents as well, so the form has to be shown before page2 can report
  // true. The panel's page is not the active one, which hides the panel with it.
  form.Show();
  EXPECT_FALSE(panel.Showing());             // on the page behind
  EXPECT_TRUE(page2.Showing());
}

// Items are 23 by 24 and start at 4, 4, so the third stands at 4 + 2 * 24 = 52. Hiding the second
// closes the gap, and the third moves up to 28.
TEST(SpeedBar, ItemsStackFromTheTop) {
  TForm form;
  auto& bar = form.Add<TSpeedBar>("SpeedBar");
  auto& a = form.Add<TSpeedItem>("siCalc");
  auto& b = form.Add<TSpeedItem>("siWriteData");
  auto& c = form.Add<TSpeedItem>("siGoMain");
  bar.AddItem(a); bar.AddItem(b); bar.AddItem(c);
  EXPECT_EQ(c.Bounds(), (TRect{4, 4 + 2 * 24, 23, 24}));
  b.SetVisible(false);
  EXPECT_EQ(c.Bounds(), (TRect{4, 4 + 24, 23, 24}));
}

TEST(Menu, ShortcutsReachOnlyEnabledVisibleItems) {
  TForm form;
  auto& menu = form.Add<TMainMenu>("MainMenu1");
  auto& top = form.Add<TMenuItem>("miIsData");
  auto& read = form.Add<TMenuItem>("miRead");
  auto& write = form.Add<TMenuItem>("miWrite");
  auto& sep = form.Add<TMenuItem>("N4");
  auto& exit = form.Add<TMenuItem>("miExit");
  menu.Items().Add(top);
  for (TMenuItem* i : {&read, &write, &sep, &exit}) top.Add(*i);
  sep.SetCaption("-");
  read.SetShortCut(ShortCut(vkF3));
  write.SetShortCut(ShortCut(vkF5));
  exit.SetShortCut(ShortCut('X', scAlt));
  std::vector<std::string> clicked;
  read.OnClick = write.OnClick = exit.OnClick = [&](TComponent& s) { clicked.push_back(s.Name()); };
  write.SetEnabled(false);
  // IsShortCut does more than ask: when it finds an item it also clicks it. The calls here are
  // what put miRead and miExit into clicked, so a repeated check would add another entry.
  EXPECT_TRUE(menu.IsShortCut(ShortCut(vkF3)));
  EXPECT_FALSE(menu.IsShortCut(ShortCut(vkF5)));
  EXPECT_TRUE(menu.IsShortCut(ShortCut('X', scAlt)));
  EXPECT_FALSE(menu.IsShortCut(ShortCut('X')));
  // The item itself is still enabled, but a disabled parent cuts off the shortcuts of everything
  // under it.
  top.SetEnabled(false);
  EXPECT_FALSE(menu.IsShortCut(ShortCut(vkF3)));
  EXPECT_EQ(clicked, (std::vector<std::string>{"miRead", "miExit"}));
  EXPECT_TRUE(sep.IsSeparator());
  EXPECT_EQ(ShortCutToText(exit.ShortCut()), "Alt+X");
  EXPECT_EQ(ShortCutToText(write.ShortCut()), "F5");
}

// The extension is added only where the file name itself has none: the dot in the folder a.b does
// not count, and an empty name stays empty so that it does not turn into a bare extension.
TEST(FileDialogs, DefaultExtensionAndQuotedNames) {
  struct Case { const char* typed; const char* result; };
  const Case cases[] = {{"data", "data.toothedbelt_dat"}, {"C:\\a.b\\data", "C:\\a.b\\data.toothedbelt_dat"},
                        {"data.txt", "data.txt"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExt(c.typed, "toothedbelt_dat"), c.result) << c.typed;

  THeadless& h = UseHeadless();
  TFilenameEdit edit;
  int changes = 0;
  edit.OnChange = [&](TComponent&) { ++changes; };
  edit.DefaultExt = "toothedbelt_dat";
  edit.DialogTitle = "Выбор";
  // The edit shows the name in quotes because of the space in it, while FileName gives it back
  // without them.
  edit.SetFileName("C:\\My Data\\old.toothedbelt_dat");
  EXPECT_EQ(edit.Text(), "\"C:\\My Data\\old.toothedbelt_dat\"");
  EXPECT_EQ(edit.FileName(), "C:\\My Data\\old.toothedbelt_dat");
  // The dialogs take these answers in order, one for each ButtonClick; nullopt stands for a
  // cancelled dialog. The first answer has no extension and gets DefaultExt.
  h.DialogAnswers.push_back(std::string("C:\\My Data\\new"));
  h.DialogAnswers.push_back(std::nullopt);
  edit.ButtonClick();
  EXPECT_EQ(edit.FileName(), "C:\\My Data\\new.toothedbelt_dat");
  edit.ButtonClick();                        // cancelled: unchanged
  EXPECT_EQ(edit.FileName(), "C:\\My Data\\new.toothedbelt_dat");
  // One change from SetFileName and one from the accepted dialog. The cancelled one adds none,
  // though its title is recorded below like the first.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(h.DialogTitles, (std::vector<std::string>{"Выбор", "Выбор"}));
}
