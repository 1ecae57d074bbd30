/*
 * Checks how ParseCliArgs turns a list of command-line words into a Kind, an Options record and an
 * Error text, for calc, explore and tables. Calc supplies a complete, valid calc line, so a case
 * adds just the words it is about. Accepted lines are asserted to be Run before their options are
 * compared, while refused lines are gathered in lists and run through a loop. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "tools/toothedbelt/CliArgs.h"

namespace {

using TKind = TCliParse::TKind;

// The extra words go after the four drive options, so repeating one of those makes a duplicate and
// not a replacement: Calc({"--power", "3"}) holds both 5.5 and 3 and is expected to be refused.
std::vector<std::string> Calc(std::vector<std::string> extra) {
  std::vector<std::string> args = {"calc", "--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(CliArgs, ReadsEveryOption) {
  // Mixes both spellings of a value, a separate word and "--rollers-inside=2". Profile, load
  // factor and format differ from the defaults tested below, so an option that was read but not
  // stored would show.
  const TCliParse p = ParseCliArgs(Calc({"--profile", "2", "--rollers-inside=2", "--roller-outside", "1", "--kd",
                                         "1.25", "--module", "3", "--tables", "/t/", "--format", "json"}));
  // Stops the test on a refused line, with the parser's reason printed, so that options of a
  // failed parse are not compared.
  ASSERT_EQ(p.Kind, TKind::Run) << p.Error;
  const TCliOptions& o = p.Options;
  EXPECT_EQ(o.Power, 5.5);
  EXPECT_EQ(o.Speed, 1450);
  EXPECT_EQ(o.Ratio, 2);
  EXPECT_EQ(o.Z1, 20);
  EXPECT_EQ(o.Profile, 2);
  EXPECT_EQ(o.RollersInside, 2);
  EXPECT_EQ(o.RollerOutside, 1);
  EXPECT_EQ(o.Kd, 1.25);
  EXPECT_TRUE(o.ModuleGiven);
  EXPECT_EQ(o.Module, 3);
  EXPECT_EQ(o.TablesDir, "/t/");
  EXPECT_EQ(o.Format, TCliFormat::Json);
}

TEST(CliArgs, DefaultsAreTheResetInputs) {
  const TCliParse p = ParseCliArgs(Calc({}));
  ASSERT_EQ(p.Kind, TKind::Run);
  EXPECT_EQ(p.Options.Profile, 1);
  EXPECT_EQ(p.Options.Kd, 1.0);
  // A module left out is told by this flag, not by a special value of Module.
  EXPECT_FALSE(p.Options.ModuleGiven);
  EXPECT_EQ(p.Options.Format, TCliFormat::Table);
}

// Zero and negative numbers must pass the parser here, unlike "--speed -1", which is refused
// below.
TEST(CliArgs, ALoadFactorOfZeroOrBelowIsTheEnginesToCheck) {
  for (const char* kd : {"0", "-1", "1e-9"}) {
    const TCliParse p = ParseCliArgs(Calc({"--kd", kd}));
    ASSERT_EQ(p.Kind, TKind::Run) << kd << ": " << p.Error;
    // The expected value is read from the same text, so a new entry in the list needs no second
    // number; 1e-9 also shows that an exponent is accepted and a tiny value is kept.
    EXPECT_EQ(p.Options.Kd, std::stod(kd));
  }
}

TEST(CliArgs, RejectsBadCommandLines) {
  // Each line should hold one fault, or a refusal proves nothing about the rule meant. Among the
  // numbers, 1e999 overflows a double, "inf" is not finite, "5,5" has a decimal comma, " 5" starts
  // with a space that strtod would skip, and 20.5 is no whole tooth count.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"run"},
      {"calc", "--power", "5.5", "--speed", "1450", "--ratio", "2"},   // no --z1
      Calc({"--power", "3"}),                                          // twice
      Calc({"--kd"}),                                                  // no value
      Calc({"--colour", "red"}),
      Calc({"--profile", "3"}),
      Calc({"--rollers-inside", "3"}),
      Calc({"--roller-outside", "0.5"}),
      Calc({"--format", "xml"}),
      Calc({"--module", "abc"}),
      Calc({"--kd", "1e999"}),
      Calc({"--kd", "+-5"}),                                           // one sign at most
      Calc({"--kd", "-+5"}),
      Calc({"--tables", ""}),
      {"calc", "--power", "inf", "--speed", "1450", "--ratio", "2", "--z1", "20"},
      {"calc", "--power", "5,5", "--speed", "1450", "--ratio", "2", "--z1", "20"},
      {"calc", "--power", "5.5", "--speed", "-1", "--ratio", "2", "--z1", "20"},
      {"calc", "--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20.5"},
      {"calc", "--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "70000"},
      {"calc", "--power", " 5", "--speed", "1450", "--ratio", "2", "--z1", "20"},
      {"calc", "5.5"},
  };
  for (const auto& args : cases) {
    const TCliParse p = ParseCliArgs(args);
    // The first case is an empty list, on which back() is undefined, hence the test before it.
    EXPECT_EQ(p.Kind, TKind::Error) << (args.empty() ? "" : args.back());
    EXPECT_FALSE(p.Error.empty());
  }
}

TEST(CliArgs, TablesCommandsAndTheirFolders) {
  struct TCase {
    std::vector<std::string> args;
    TCliCommand command;
    std::string tables, csv, output;
  };
  // The --tables option is tried before and after the folder and with "=", with the same result
  // expected. For import the first free word is the CSV folder and the second the output. A folder
  // that was not given is expected to be an empty string.
  const TCase cases[] = {
      {{"tables", "check"}, TCliCommand::TablesCheck, "", "", ""},
      {{"tables", "check", "--tables", "/t"}, TCliCommand::TablesCheck, "/t", "", ""},
      {{"tables", "export", "out"}, TCliCommand::TablesExport, "", "", "out"},
      {{"tables", "export", "--tables=/t", "out"}, TCliCommand::TablesExport, "/t", "", "out"},
      {{"tables", "export", "out", "--tables", "/t"}, TCliCommand::TablesExport, "/t", "", "out"},
      {{"tables", "import", "csv", "out"}, TCliCommand::TablesImport, "", "csv", "out"},
  };
  for (const auto& c : cases) {
    const TCliParse p = ParseCliArgs(c.args);
    ASSERT_EQ(p.Kind, TKind::Run) << c.args.back() << ": " << p.Error;
    EXPECT_EQ(p.Options.Command, c.command);
    EXPECT_EQ(p.Options.TablesDir, c.tables);
    EXPECT_EQ(p.Options.CsvDir, c.csv);
    EXPECT_EQ(p.Options.OutputDir, c.output);
  }
  const std::vector<std::vector<std::string>> wrong = {
      {"tables"},
      {"tables", "list"},
      {"tables", "check", "out"},                       // check writes nothing
      {"tables", "export"},                             // no OUTDIR
      {"tables", "export", "a", "b"},
      {"tables", "import", "csv"},                      // no OUTDIR
      {"tables", "import", "csv", ""},                  // a folder of no name
      {"tables", "import", "--tables", "/t", "c", "o"}, // import reads its CSV folder only
      {"tables", "check", "--tables"},
      {"tables", "check", "--tables", "/a", "--tables", "/b"},
      {"tables", "check", "--power", "5"},
  };
  for (const auto& args : wrong) {
    const TCliParse p = ParseCliArgs(args);
    // No list here may be empty, since back() is called without a check.
    EXPECT_EQ(p.Kind, TKind::Error) << args.back();
    EXPECT_FALSE(p.Error.empty());
  }
}

// explore takes the drive without a tooth count or module (it runs them all) and may draw a plot;
// calc has no plot.
TEST(CliArgs, ExploreTakesTheDriveAndAPlot) {
  const TCliParse p = ParseCliArgs({"explore", "--power", "0.75", "--speed", "6000", "--ratio", "1", "--kd", "1.5",
                                    "--rollers-inside", "1", "--format", "csv", "--plot", "space.svg"});
  ASSERT_EQ(p.Kind, TKind::Run) << p.Error;
  EXPECT_EQ(p.Options.Command, TCliCommand::Explore);
  EXPECT_EQ(p.Options.Power, 0.75);
  EXPECT_EQ(p.Options.Kd, 1.5);
  EXPECT_EQ(p.Options.RollersInside, 1);
  EXPECT_EQ(p.Options.Format, TCliFormat::Csv);
  EXPECT_EQ(p.Options.PlotFile, "space.svg");
  // The same field for a calc line, so a Command fixed at Explore would fail.
  EXPECT_EQ(ParseCliArgs(Calc({})).Options.Command, TCliCommand::Calc);

  // Must stay a complete explore line: if it were refused by itself, every case below would pass
  // without testing its extra option.
  const std::vector<std::string> drive = {"explore", "--power", "0.75", "--speed", "6000", "--ratio", "1"};
  const std::vector<std::vector<std::string>> refused = {{"--z1", "20"},        {"--module", "2"},
                                                         {"--report", "a.pdf"}, {"--dxf", "a.dxf"}, {"--variant", "1"},
                                                         {"--step", "a.step"},  {"--bore1", "20"},
                                                         {"--plot", ""},        {"--power", "1"}};
  // The last pair is an option explore does take, refused because the drive already holds --power.
  for (const auto& extra : refused) {
    std::vector<std::string> args = drive;
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(ParseCliArgs(args).Kind, TKind::Error) << extra[0];
  }
  EXPECT_EQ(ParseCliArgs({"explore", "--power", "0.75", "--speed", "6000"}).Kind, TKind::Error);   // no ratio
  EXPECT_EQ(ParseCliArgs(Calc({"--plot", "space.svg"})).Kind, TKind::Error);
}

TEST(CliArgs, TheIsoBeltsTakeASectionAndNoneOfTheOstOptions) {
  const TCliParse p = ParseCliArgs(Calc({"--standard", "iso", "--section", "H", "--kd", "1.4", "--dxf", "d.dxf"}));
  ASSERT_EQ(p.Kind, TKind::Run) << p.Error;
  EXPECT_EQ(p.Options.Standard, TTableFamily::Iso);
  EXPECT_EQ(p.Options.Section, "H");
  // 1.4 has no exact binary form, so this needs the text to be read to the very value the compiler
  // gives the literal.
  EXPECT_EQ(p.Options.Kd, 1.4);
  EXPECT_EQ(ParseCliArgs(Calc({})).Options.Standard, TTableFamily::Ost);
  EXPECT_EQ(ParseCliArgs(Calc({"--standard=ost"})).Options.Standard, TTableFamily::Ost);
  // With iso, explore runs without a section, whereas calc must have one; the refused list below
  // holds the opposite of both.
  const TCliParse explore = ParseCliArgs({"explore", "--standard", "iso", "--power", "3", "--speed", "1450", "--ratio", "2"});
  ASSERT_EQ(explore.Kind, TKind::Run) << explore.Error;
  EXPECT_EQ(explore.Options.Standard, TTableFamily::Iso);
  const TCliParse tables = ParseCliArgs({"tables", "export", "--standard", "iso", "out"});
  ASSERT_EQ(tables.Kind, TKind::Run) << tables.Error;
  EXPECT_EQ(tables.Options.Standard, TTableFamily::Iso);
  EXPECT_EQ(tables.Options.OutputDir, "out");

  // The options refused here beside a section, such as --profile and --module, are ones a plain
  // calc line accepts in the first test.
  const std::vector<std::vector<std::string>> refused = {
      Calc({"--standard", "iso"}),                                    // no section
      Calc({"--section", "H"}),                                       // a section of the OST belts
      Calc({"--standard", "din", "--section", "H"}),
      Calc({"--standard", "iso", "--section", ""}),
      Calc({"--standard", "iso", "--section", "H", "--profile", "1"}),
      Calc({"--standard", "iso", "--section", "H", "--rollers-inside", "1"}),
      Calc({"--standard", "iso", "--section", "H", "--roller-outside", "1"}),
      Calc({"--standard", "iso", "--section", "H", "--module", "4"}),
      Calc({"--standard", "iso", "--section", "H", "--report", "r.pdf"}),
      {"explore", "--standard", "iso", "--section", "H", "--power", "3", "--speed", "1450", "--ratio", "2"},
      {"tables", "check", "--standard", "iso", "--standard", "ost"},
      {"tables", "check", "--standard", "gb"},
  };
  for (const auto& args : refused) {
    // The whole line is joined for the message because many cases end in the same word or value,
    // which alone would not tell them apart.
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(ParseCliArgs(args).Kind, TKind::Error) << line;
  }
}

TEST(CliArgs, HelpWinsAnywhere) {
  EXPECT_EQ(ParseCliArgs({"--help"}).Kind, TKind::Help);
  // The power "x" is no number and the other drive options are absent, yet Help is expected: a
  // fault found earlier in the line must not hide a -h that comes last.
  EXPECT_EQ(ParseCliArgs({"calc", "--power", "x", "-h"}).Kind, TKind::Help);
}

}  // namespace
