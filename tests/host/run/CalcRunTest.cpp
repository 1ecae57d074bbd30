// Whole runs of the two entry points through the headless back end: the main window, the project
// form and the variant table driven as the engineer would, with the tables of the build.
#include "host/run/CalcRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <filesystem>
#include <optional>

#include "dialogs/PX_Proj.h"
#include "dialogs/PX_ResProjCalc.h"
#include "engine/CalcState.h"
#include "host/mainform/PX_Main.h"
#include "host/files/ProfileFile.h"
#include "tests/support/TempFolder.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

namespace {

// Namespace scope lets the step lambdas use it without capturing it. SetUp sets only the module
// folder and the subject text, so a test that needs blank drive inputs calls ResetInputs itself.
TCalcState state;

using namespace ui;

// The host's call, its buffer in Windows-1251 both ways.
std::optional<std::string> HostCall(TCalcState& state, TWindowHandle host, const std::string& path) {
  // An empty optional is passed on as it is, so a test can tell a run without a result from one
  // that returned a path.
  const std::optional<TCp1251Text> returned = KeltRunCalc(state, host, Utf8ToCp1251(path));
  if (!returned) return std::nullopt;
  return Cp1251ToUtf8(*returned);
}

// Nonzero on purpose: ExpectCleanEnd compares the owner window with 0, which would prove nothing
// if the host's handle were 0 too.
constexpr TWindowHandle HostWnd = 0x4711;

// Ends in a separator because file names are appended to it directly, as in strModuleDir +
// "Torvs.Hlp". It is the working directory at start-up, so the tests have to be started from the
// folder that holds the tables.
const std::string BuildDir = std::filesystem::current_path().string() + char(std::filesystem::path::preferred_separator);

// TEMP for the library; none removes it.
void SetTemp(const std::optional<std::string>& value) {
#ifdef _WIN32
  // _wputenv_s removes a variable when given an empty value, so an empty string stands for "none"
  // here. The converted temporary lives to the end of the full expression, long enough for
  // c_str().
  _wputenv_s(L"TEMP", value ? Utf8ToWide(*value).c_str() : L"");
#else
  if (value) setenv("TEMP", value->c_str(), 1);
  else unsetenv("TEMP");
#endif
}

// The run's windows while it lasts: its main window is the first modal form, and that makes the
// project form.
TMainForm* RunningMain() {
  // Gives null both when no form is open and when the first modal form has another type, so
  // callers can compare the result without a check of their own.
  const std::vector<TForm*> forms = Application.ModalForms();
  return forms.empty() ? nullptr : dynamic_cast<TMainForm*>(forms.front());
}
TFormProj* RunningProj() {
  TMainForm* const main = RunningMain();
  return main ? &main->ProjectForm() : nullptr;
}

// The tests queue steps with Ui->Then before they call an entry point, because the call returns
// only when the run is over. The steps are used in the order they were queued, each receiving the
// form it drives, so the helpers below must be called in the order in which the windows appear.
class CalcRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ui = &UseHeadless();
    state.strModuleDir = BuildDir;
    state.strSubjectCalc.clear();
    // Natively TEMP + "\toothedbelt.tas" names a file beside that folder, inside the test's one.
    Temp = Folder.File("temp");
    std::filesystem::create_directories(Temp);
    // The old value is copied into a string before SetTemp runs, since changing the environment
    // may invalidate the pointer from getenv. If TEMP was not set, OldTemp stays empty and
    // TearDown removes the variable again.
    if (const char* old = std::getenv("TEMP")) OldTemp = old;
    SetTemp(Temp);
  }
  void TearDown() override { SetTemp(OldTemp); }

  std::string DefaultExchange() const { return Temp + "\\toothedbelt.tas"; }

  // The engineer opens the project form, enters a drive and asks for the variants.
  void EnterDrive(const std::string& subject) {
    // A failed ASSERT leaves only this lambda, not the test: the click is skipped and the run goes
    // on without it.
    Ui->Then([](TForm& main) {
      ASSERT_EQ(&main, RunningMain());
      user::Click(RunningMain()->btnStrCalc);
    });
    TypeDrive(subject);
  }
  // ... the drive typed into the project form, and the variants asked for.
  void TypeDrive(const std::string& subject) {
    // The subject is captured by value because the step runs later, inside the entry point, when
    // the string behind the reference may be gone, as with the temporary made from a literal.
    Ui->Then([subject](TForm& form) {
      ASSERT_EQ(&form, RunningProj());
      user::Paste(RunningProj()->edtPower, "5.5");
      user::Paste(RunningProj()->edtRotVelocity, "1450");
      user::Click(RunningProj()->sbCalcModule);
      user::Paste(RunningProj()->edtReductionRate, "2");
      user::Paste(RunningProj()->edtZ1, "20");
      user::Edit(RunningProj()->memoSubjectCalc, subject);
      user::Click(RunningProj()->siCalc);
    });
  }
  // ... and finishes with the first row of the variant table.
  void FinishWithFirstRow() {
    // Needs a step before it that opens the table, such as the one TypeDrive queues. The cast
    // fails when another form is up, and the assertion then names the missing table.
    Ui->Then([](TForm& form) {
      auto* table = dynamic_cast<TFormResProjCalc*>(&form);
      ASSERT_NE(table, nullptr) << "no variant table";
      user::SelectRow(table->DBGrid, 0);
      user::Click(table->siCalcOk);
    });
  }
  void ExpectCleanEnd() const {
    // The first message is printed as a hint to why an unscripted window came up; the check for
    // empty keeps front() off an empty list.
    EXPECT_EQ(Ui->UnscriptedModals, 0) << (Ui->Messages.empty() ? "" : Ui->Messages.front().Text);
    // A step left over means that a window the script expected did not appear.
    EXPECT_EQ(Ui->PendingSteps(), 0u);
    EXPECT_EQ(Application.OwnerWindow(), 0u);
    EXPECT_EQ(RunningMain(), nullptr);
    EXPECT_EQ(RunningProj(), nullptr);
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : Ui->Messages) texts.push_back(m.Text);
    return texts;
  }

  THeadless* Ui = nullptr;
  TTempFolder Folder;
  std::string Temp;
  // Empty when TEMP was not set before the test.
  std::optional<std::string> OldTemp;
};

// Section headers of a profile text in file order.
std::vector<std::string> Sections(const std::string& text) {
  std::vector<std::string> sections;
  // Steps from line start to line start. For "[A]\nx=1\n" it visits 0 and 4 and stops at 8, the
  // size. The break is needed for a last line without a newline: find would give npos, npos + 1
  // wraps to 0, and the loop would start over without end.
  for (std::size_t line = 0; line < text.size(); line = text.find('\n', line) + 1) {
    // The length leaves out both brackets: for "[A]" at 0 the closing one is at 2, so 2 - 0 - 1 =
    // 1 character is taken.
    if (text[line] == '[') sections.push_back(text.substr(line + 1, text.find(']', line) - line - 1));
    if (text.find('\n', line) == std::string::npos) break;
  }
  return sections;
}

TEST_F(CalcRunTest, KeltRunWithBlankPathFinishesIntoTheDefaultFileWithAllSections) {
  EnterDrive("Привод конвейера");
  FinishWithFirstRow();
  // A path of blanks counts as no path, so the result goes to the default file under TEMP.
  const auto result = HostCall(state, HostWnd, "   ");
  ExpectCleanEnd();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, DefaultExchange());
  const std::string text = FileBytes(*result);
  EXPECT_EQ(Sections(text), (std::vector<std::string>{"CalcData", "SubjectCalc", "IniData"}));
  const auto file = TProfileFile::FromText(text);
  EXPECT_EQ(file.ReadString("CalcData", "P1", ""), "5.500");
  EXPECT_EQ(file.ReadString("CalcData", "BeltType", ""), "трапецеидальный");
  EXPECT_NE(file.ReadString("CalcData", "BeltSign", ""), "");
  EXPECT_EQ(file.ReadString("SubjectCalc", "S1", ""), "Привод конвейера");
  EXPECT_EQ(file.ReadString("IniData", "inZ1", ""), "20");
  // The streamed text is evaluated only when the expectation fails, that is when there is a
  // message, so front() has an element to return.
  EXPECT_TRUE(Ui->Messages.empty()) << MessageTexts().front();
}

TEST_F(CalcRunTest, SecondKeltRunStartsFromTheFirstRunsExchangeFile) {
  const std::string path = Folder.File("drive.tas");
  EnterDrive("Первый");
  FinishWithFirstRow();
  ASSERT_EQ(HostCall(state, HostWnd, path), path);

  // Clears what the first run left in memory, so the values checked in the project form below can
  // only have come from the file.
  state.ResetInputs();
  state.strSubjectCalc.clear();
  Ui->Then([](TForm&) { user::Click(RunningMain()->btnStrCalc); });
  Ui->Then([](TForm&) {
    EXPECT_EQ(state.reP1, 5.5);
    EXPECT_EQ(state.reW1, 1450);
    EXPECT_EQ(state.inZ1, 20);
    EXPECT_EQ(RunningProj()->memoSubjectCalc.Lines().Text(), "Первый\r\n");
    user::Edit(RunningProj()->memoSubjectCalc, "Второй");
    user::Click(RunningProj()->siCalc);
  });
  FinishWithFirstRow();
  EXPECT_EQ(HostCall(state, HostWnd, path), path);
  ExpectCleanEnd();
  // One key shows that the new subject replaced the old one and was not added after it.
  EXPECT_EQ(TProfileFile::Load(path).ReadSection("SubjectCalc"), std::vector<std::string>{"S1"});
  EXPECT_EQ(TProfileFile::Load(path).ReadString("SubjectCalc", "S1", ""), "Второй");
}

TEST_F(CalcRunTest, RunCalcFinishedLeavesOnlyTheExchangeData) {
  EnterDrive("Привод");
  FinishWithFirstRow();
  RunCalc(state, HostWnd);
  ExpectCleanEnd();
  // Unlike the host's call, which also writes SubjectCalc and IniData, this entry point leaves a
  // single section.
  EXPECT_EQ(Sections(FileBytes(DefaultExchange())), std::vector<std::string>{"CalcData"});
}

TEST_F(CalcRunTest, ClosingWithoutFinishingGivesNoResultAndWritesNothing) {
  Ui->Then([](TForm&) {
    EXPECT_EQ(Application.OwnerWindow(), HostWnd);
    EXPECT_EQ(Application.HelpFile, state.strModuleDir + "Torvs.Hlp");
    user::Click(RunningMain()->miExit);
  });
  EXPECT_FALSE(HostCall(state, HostWnd, "").has_value());
  ExpectCleanEnd();
  EXPECT_FALSE(std::filesystem::exists(DefaultExchange()));
}

TEST_F(CalcRunTest, CallsMadeDuringARunGiveNothingAndLeaveTheRunAsItWas) {
  constexpr TWindowHandle OtherHostWnd = 0x4712;
  const std::string givenPath = Folder.File("given.tas");
  // Runs while the outer HostCall below is still in progress, so the calls inside it are nested
  // ones. Capturing by reference is sound because the locals outlive that outer call.
  Ui->Then([&](TForm& main) {
    ASSERT_EQ(&main, RunningMain());
    TMainForm* const runningMain = RunningMain();
    TFormProj* const runningProj = RunningProj();
    const std::string exchange = RunningMain()->CurrentRun().ExchangeFileName;
    EXPECT_FALSE(HostCall(state, OtherHostWnd, givenPath).has_value());
    EXPECT_FALSE(HostCall(state, OtherHostWnd, "").has_value());
    RunCalc(state, OtherHostWnd);
    EXPECT_EQ(RunningMain(), runningMain);
    EXPECT_EQ(RunningProj(), runningProj);
    EXPECT_EQ(RunningMain()->CurrentRun().ExchangeFileName, exchange);
    EXPECT_EQ(Application.OwnerWindow(), HostWnd);
    EXPECT_EQ(Application.ModalForms(), std::vector<TForm*>{runningMain});
    EXPECT_TRUE(Ui->Messages.empty());
    // Opens the project form, which is why the script goes on with TypeDrive and not EnterDrive:
    // the main window has had its step.
    user::Click(RunningMain()->btnStrCalc);
  });
  // The run goes on to its end as if nothing had been called.
  TypeDrive("");
  FinishWithFirstRow();
  EXPECT_EQ(HostCall(state, HostWnd, ""), DefaultExchange());
  ExpectCleanEnd();
  EXPECT_FALSE(std::filesystem::exists(givenPath));
  // The guard ends with the run: the next call runs again.
  Ui->Then([](TForm&) { user::Click(RunningMain()->miExit); });
  EXPECT_FALSE(HostCall(state, HostWnd, "").has_value());
  EXPECT_EQ(Ui->PendingSteps(), 0u);
}

// F1 in each window asks for its topic, and the run maps each topic to its anchor of the page.
TEST_F(CalcRunTest, F1InEachWindowAsksForItsTopicAndTheRunKnowsItsAnchor) {
  const auto f1 = [](TForm& form) { user::Key(form, vkF1); };
  Ui->Then([&](TForm& main) {
    f1(main);
    user::Click(RunningMain()->btnStrCalc);
  });
  Ui->Then([&](TForm& form) {
    ASSERT_EQ(&form, RunningProj());
    f1(form);
    user::Paste(RunningProj()->edtPower, "5.5");
    user::Paste(RunningProj()->edtRotVelocity, "1450");
    user::Click(RunningProj()->sbCalcModule);
    user::Paste(RunningProj()->edtReductionRate, "2");
    user::Paste(RunningProj()->edtZ1, "20");
    user::Click(RunningProj()->siCalc);
  });
  Ui->Then([&](TForm& form) {
    ASSERT_NE(dynamic_cast<TFormResProjCalc*>(&form), nullptr) << "no variant table";
    f1(form);
    // Leaves the table without finishing, so one more step is needed to close the main window.
    user::Click(dynamic_cast<TFormResProjCalc&>(form).siGoMain);
  });
  Ui->Then([](TForm&) { user::Click(RunningMain()->miExit); });
  RunCalc(state, HostWnd);
  ExpectCleanEnd();
  const std::string hlp = state.strModuleDir + "Torvs.Hlp";
  // The order matters: main window, project form, variant table, as the steps pressed F1.
  EXPECT_EQ(Ui->HelpRequests, (std::vector<std::pair<std::string, int>>{{hlp, 701}, {hlp, 711}, {hlp, 712}}));
  EXPECT_EQ(Application.HelpAnchors,
            (std::map<int, std::string>{{701, "main-window"}, {711, "project-form"}, {712, "variant-table"}}));
}

TEST_F(CalcRunTest, RunsThatCannotStartShowOneMessageAndNoWindow) {
  const struct {
    const char* what;
    bool tablesPresent;
    std::string hostPath;
    const char* messagePart;
    std::string temp = "";   // TEMP for the default path; empty: the test's own folder
  } cases[] = {
      {"tables missing", false, "", "torv_b2"},
      {"path beyond the host's buffer", true, "C:\\" + std::string(257, 'x'), "259"},
      // The host could not find the file under the name its buffer would hold.
      {"a default path outside the host's code page", true, "", "Windows-1251", Folder.File("temp\xE4\xB8\xAD")},
  };
  for (const auto& c : cases) {
    SetTemp(c.temp.empty() ? Temp : c.temp);
    // Each case needs a fresh back end, or the messages and the unused step of the case before
    // would be counted again.
    Ui = &UseHeadless();
    Ui->Then([](TForm&) { ADD_FAILURE() << "a window was shown"; });
    const std::string emptyFolder = Folder.File("empty") + char(std::filesystem::path::preferred_separator);
    std::filesystem::create_directories(emptyFolder);
    state.strModuleDir = c.tablesPresent ? BuildDir : emptyFolder;
    EXPECT_FALSE(HostCall(state, HostWnd, c.hostPath).has_value()) << c.what;
    ASSERT_EQ(Ui->Messages.size(), 1u) << c.what;
    EXPECT_NE(Ui->Messages[0].Text.find(c.messagePart), std::string::npos) << c.what;
    // The queued step is a trap that fails the test if a window takes it, so it must still be
    // pending. ExpectCleanEnd, which wants 0 steps, cannot be used here.
    EXPECT_EQ(Ui->PendingSteps(), 1u) << c.what;
    EXPECT_EQ(Application.OwnerWindow(), 0u);
  }
  SetTemp(Temp);
}

TEST_F(CalcRunTest, FailedExchangeWriteKeepsTheVariantTableOpenAndReportsNoResult) {
  // The folder is never created, so the write fails when the variant is accepted.
  const std::string path = Folder.File("no such folder") + "/drive.tas";
  EnterDrive("Привод");
  FinishWithFirstRow();
  // Takes the step after the failed OK. It gets the variant table again only if that form stayed
  // open.
  Ui->Then([](TForm& form) {
    auto* table = dynamic_cast<TFormResProjCalc*>(&form);
    ASSERT_NE(table, nullptr) << "the variant table closed after a failed write";
    EXPECT_FALSE(RunningMain()->CurrentRun().ResultReady);
    user::Click(table->siGoMain);
  });
  Ui->Then([](TForm&) { user::Click(RunningMain()->miExit); });
  EXPECT_FALSE(HostCall(state, HostWnd, path).has_value());
  ExpectCleanEnd();
  ASSERT_EQ(Ui->Messages.size(), 1u);
  EXPECT_EQ(Ui->Messages[0].Text, "Unable to write to " + path);
}

}  // namespace
