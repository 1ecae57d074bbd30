/*
 * Turns the program's argument list into a TCliParse: options to run with, a request for help, or
 * an error text. ParseCliArgs is the way in; it takes --lang out of the list, and ParseCommandArgs
 * reads the rest, handing the tables command on to ParseTablesArgs. Both command parsers fill
 * parse.Options as they go and stop at their first fault. Rules that join several options are
 * tested only after all arguments are read, since options may come in any order. No file or table
 * is opened here, so values are checked for form and simple range alone.
 */
#include "tools/toothedbelt/CliArgs.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "i18n/text/NumberText.h"

namespace {

bool ReadNumber(const std::string& text, double& value) { return ReadPlainNumber(text, value); }

// The match is exact, so "ISO" is refused. On false, family keeps the value it had.
bool ReadStandard(const std::string& text, TTableFamily& family) {
  if (text == "ost") family = TTableFamily::Ost;
  else if (text == "iso") family = TTableFamily::Iso;
  else return false;
  return true;
}

// Accepts a whole number from low to high, both included, and leaves value untouched otherwise.
// 17.5 fails because its floor is 17. The range is tested on the double before the cast, since
// converting a double that does not fit an int is undefined.
bool ReadWhole(const std::string& text, int low, int high, int& value) {
  double number = 0;
  if (!ReadNumber(text, number) || number != std::floor(number) || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

// Returns a string literal, so the caller must not free it. The text is kept by hand: an option
// added to the setters of ParseCommandArgs, or a changed default or range, has to be entered here
// as well.
const char* CliUsage() {
  return "usage: toothedbelt calc --power P --speed N --ratio U --z1 Z [--profile 1|2]\n"
         "                        [--rollers-inside 0|1|2] [--roller-outside 0|1] [--kd K] [--module M]\n"
         "                        [--tables DIR] [--format table|json|csv]\n"
         "                        [--report FILE.pdf] [--dxf FILE.dxf] [--step FILE.step]\n"
         "                        [--bore1 D] [--bore2 D] [--variant N]\n"
         "       toothedbelt explore --power P --speed N --ratio U [--profile 1|2] [--rollers-inside 0|1|2]\n"
         "                        [--roller-outside 0|1] [--kd K] [--tables DIR] [--format table|json|csv]\n"
         "                        [--plot FILE.svg]\n"
         "       toothedbelt calc --standard iso --section MXL|XL|L|H|XH|XXH --power P --speed N --ratio U\n"
         "                        --z1 Z [--kd KA] [--tables DIR] [--format table|json|csv]\n"
         "                        [--dxf FILE.dxf] [--step FILE.step [--bore1 D] [--bore2 D]] [--variant N]\n"
         "       toothedbelt explore --standard iso --power P --speed N --ratio U [--kd KA] [--tables DIR]\n"
         "                        [--format table|json|csv] [--plot FILE.svg]\n"
         "       toothedbelt tables check [--standard ost|iso] [--tables DIR]\n"
         "       toothedbelt tables export [--standard ost|iso] [--tables DIR] OUTDIR\n"
         "       toothedbelt tables import [--standard ost|iso] CSVDIR OUTDIR\n"
         "       toothedbelt --help\n"
         "Every command takes --lang en|ru: its tables, units, notes and messages in English or Russian\n"
         "(default ru); JSON and CSV keep their keys.\n"
         "\n"
         "Designs a toothed-belt drive: power P in kW, speed N of the small pulley in rpm, transmission\n"
         "ratio U, Z teeth on the small pulley. Prints the admissible modules and every admissible belt.\n"
         "--module picks one of the admissible modules (default: the first); --kd is the load dynamic\n"
         "factor (default 1); --tables names the folder of the standard tables (default: the folder of\n"
         "this program).\n"
         "--report writes the result sheet of the belt in row N of the list (default 1) as a PDF file,\n"
         "from the report template Forms/Report/ToothedBelt.frf beside this program.\n"
         "--dxf writes the drawing of that belt's drive as a DXF file (AutoCAD 2000, millimetres).\n"
         "--step writes its 3D model as a STEP file (AP214, millimetres): both pulleys and the belt in\n"
         "mesh as exact solids; --bore1 and --bore2 give the pulleys bores of diameter D (default none).\n"
         "BEYOND 1 marks a belt wider than the largest width of the standard series: its width is kept\n"
         "as computed and it is no standard belt (a note on standard error names it); explore never\n"
         "recommends it.\n"
         "explore runs calc for every admissible module and every tooth count of the small pulley from\n"
         "Z1MIN to the upper limit (Z2MAX / U) and prints one row per module and count: Z1, Z2, D1, D2,\n"
         "the belt speed V, the number of admissible belts BELTS, the narrowest width BMIN, the smallest and\n"
         "largest centre distance AMIN and AMAX, the smallest pulley width B0MIN, and for a count without a\n"
         "belt the REASON calc gives. It recommends the three most compact drives: among the counts with a\n"
         "belt, the smallest large-pulley diameter D2 first; of equal D2, the narrowest belt BMIN first;\n"
         "still equal, the module offered first, then the smaller Z1. --plot draws the space as an SVG\n"
         "picture. Its exit code 6 means that no module and count has a belt; 5 that the plot could not be\n"
         "written.\n"
         "\n"
         "--standard iso designs with the trapezoidal belts of ISO 5296 (MXL ... XXH), rated by ISO 5295:\n"
         "--section names the section, --kd is the service factor Ka (default 1); calc lists every standard\n"
         "length whose centre distance leaves the pulleys apart by the belt's thickness, each with the\n"
         "narrowest standard width that carries Ka*P. explore runs every section whose speed band admits N\n"
         "and every Z1 from the section's fewest teeth up to the count whose large pulley has 120 teeth.\n"
         "\n"
         "tables check lists every fault of the five standard tables: what cannot be read and every\n"
         "broken rule the calculation relies on (order of the rows, the modules each table must hold,\n"
         "plausible values), with file, row and column. tables export writes the five tables as CSV\n"
         "(torv_b21.csv ... torv_b26.csv) into OUTDIR, to be edited in a spreadsheet; tables import\n"
         "turns such CSV files from CSVDIR into the five .dbf files in OUTDIR after the same checks,\n"
         "and writes nothing when one fails. Copy the files beside the library to use them. With\n"
         "--standard iso they do the same for the four tables of the ISO belts (iso_sections, iso_widths,\n"
         "iso_lengths, iso_zmin).\n"
         "\n"
         "Exit codes: 0 done, 2 bad arguments, 3 an input outside the ranges of the standards (also\n"
         "the semicircular profile, of which the tables hold no belt), 4 a standard table missing,\n"
         "unreadable or breaking a rule of the calculation, 5 the report, the drawing, the model, the\n"
         "plot, a table or the standard output could not be written (every file is written whole or not\n"
         "at all: the earlier file stays), 6 no admissible belt (the reason on standard error, the empty\n"
         "list on standard output).\n"
         "The help page Torvs.html beside this program describes the inputs, their ranges in the\n"
         "standards, every value of the results and every message (in Russian).\n";
}

namespace {

// tables check|export|import: the folder of the tables, and the folders the command names.
TCliParse ParseTablesArgs(const std::vector<std::string>& args) {
  // Expects args[0] to be "tables"; the subcommand is args[1], and folders and options follow from
  // index 2 in any mixture.
  TCliParse parse;
  // Returns a copy of parse marked as an error. Its Options still hold whatever was read before
  // the fault, so a caller must look at Kind before using them.
  auto fail = [&parse](std::string error) {
    parse.Kind = TCliParse::TKind::Error;
    parse.Error = std::move(error);
    return parse;
  };
  TCliOptions& o = parse.Options;
  const std::string command = args.size() > 1 ? args[1] : "";
  // The number of folder names the subcommand takes; it is compared with the names collected once
  // the loop is done.
  std::size_t folders = 0;
  if (command == "check") {
    o.Command = TCliCommand::TablesCheck;
  } else if (command == "export") {
    o.Command = TCliCommand::TablesExport;
    folders = 1;
  } else if (command == "import") {
    o.Command = TCliCommand::TablesImport;
    folders = 2;
  } else {
    return fail(command.empty() ? "tables needs check, export or import" : "unknown tables command '" + command + "'");
  }
  std::vector<std::string> given;
  bool standardGiven = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::string name = args[i];
    // Whatever does not begin with "--" is a folder name, even "-x". The order of these names
    // matters, as they are told apart by position alone.
    if (name.rfind("--", 0) != 0) {
      if (name.empty()) return fail("an empty folder name");
      given.push_back(name);
      continue;
    }
    // Stays empty when the option is the last argument and has no '='. The tests below then report
    // it: --tables as needing a value, --standard as having a bad one.
    std::string value;
    // Only the first '=' separates, so "--tables=a=b" names the folder "a=b".
    if (const auto equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (name == "--standard") {
      // A flag is needed because o.Standard has a valid value from the start and cannot show
      // whether the option was given. TablesDir can, as an empty folder is refused.
      if (standardGiven) return fail("option --standard given twice");
      if (!ReadStandard(value, o.Standard)) return fail("bad value '" + value + "' for --standard");
      standardGiven = true;
      continue;
    }
    // import takes no --tables, since its input is the CSV folder given by position.
    if (name != "--tables" || o.Command == TCliCommand::TablesImport) return fail("unknown option '" + name + "'");
    if (!o.TablesDir.empty()) return fail("option --tables given twice");
    if (value.empty()) return fail("option --tables needs a value");
    o.TablesDir = value;
  }
  if (given.size() != folders)
    return fail("tables " + command + " takes " + (folders == 0 ? "no folder" : folders == 1 ? "one folder, OUTDIR" : "two folders, CSVDIR and OUTDIR"));
  // import gives CSVDIR first and OUTDIR second, while export gives OUTDIR alone, so the last name
  // is the output folder in both cases. check gives none, and given.back() must not be reached
  // with an empty list.
  if (folders == 2) o.CsvDir = given[0];
  if (folders > 0) o.OutputDir = given.back();
  parse.Kind = TCliParse::TKind::Run;
  return parse;
}

TCliParse ParseCommandArgs(const std::vector<std::string>& args) {
  TCliParse parse;
  auto fail = [&parse](std::string error) {
    parse.Kind = TCliParse::TKind::Error;
    parse.Error = std::move(error);
    return parse;
  };
  // Help is looked for before anything else is judged, so it is shown even beside an unknown
  // command or a bad option. It also wins where it stands in the place of a value, as in "--dxf
  // --help".
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      parse.Kind = TCliParse::TKind::Help;
      return parse;
    }
  if (args.empty()) return fail("no command given");
  if (args[0] == "tables") return ParseTablesArgs(args);
  TCliOptions& o = parse.Options;
  // For calc, Command keeps its default; any other word is refused on the next line.
  if (args[0] == "explore") o.Command = TCliCommand::Explore;
  else if (args[0] != "calc") return fail("unknown command '" + args[0] + "'");
  const bool explore = o.Command == TCliCommand::Explore;
  // explore runs every tooth count and module itself and writes no result sheet or drawing.
  const std::set<std::string> calcOnly = {"--z1", "--module", "--report", "--dxf", "--step", "--bore1", "--bore2",
                                          "--variant"};

  using TSetter = std::function<bool(const std::string&)>;
  // Maps each option to a function that stores its value in o and returns whether the value is
  // acceptable. The functions hold o by reference, so they are valid only inside this call. Some
  // store the value before judging it, which is harmless only because a refusal ends the parse
  // with an error. A new option needs an entry here, and one in calcOnly if explore must refuse
  // it.
  const std::map<std::string, TSetter> setters = {
      {"--power", [&](const std::string& v) { return ReadNumber(v, o.Power) && o.Power > 0; }},
      {"--speed", [&](const std::string& v) { return ReadNumber(v, o.Speed) && o.Speed > 0; }},
      {"--ratio", [&](const std::string& v) { return ReadNumber(v, o.Ratio) && o.Ratio > 0; }},
      {"--z1", [&](const std::string& v) { return ReadWhole(v, 1, 65535, o.Z1); }},
      {"--profile", [&](const std::string& v) { return ReadWhole(v, 1, 2, o.Profile); }},
      {"--rollers-inside", [&](const std::string& v) { return ReadWhole(v, 0, 2, o.RollersInside); }},
      {"--roller-outside", [&](const std::string& v) { return ReadWhole(v, 0, 1, o.RollerOutside); }},
      {"--kd", [&](const std::string& v) { return ReadNumber(v, o.Kd); }},   // its range is the engine's check
      {"--module", [&](const std::string& v) { return o.ModuleGiven = ReadNumber(v, o.Module) && o.Module > 0; }},
      {"--tables", [&](const std::string& v) { o.TablesDir = v; return !v.empty(); }},
      {"--report", [&](const std::string& v) { o.ReportFile = v; return !v.empty(); }},
      {"--dxf", [&](const std::string& v) { o.DxfFile = v; return !v.empty(); }},
      {"--step", [&](const std::string& v) { o.StepFile = v; return !v.empty(); }},
      {"--bore1", [&](const std::string& v) { return ReadNumber(v, o.Bore1) && o.Bore1 > 0; }},
      {"--bore2", [&](const std::string& v) { return ReadNumber(v, o.Bore2) && o.Bore2 > 0; }},
      {"--variant", [&](const std::string& v) { return ReadWhole(v, 1, 65535, o.ReportVariant); }},
      {"--plot", [&](const std::string& v) { o.PlotFile = v; return !v.empty(); }},
      {"--standard", [&](const std::string& v) { return ReadStandard(v, o.Standard); }},
      {"--section", [&](const std::string& v) { o.Section = v; return !v.empty(); }},
      {"--format", [&](const std::string& v) {
         if (v == "table") o.Format = TCliFormat::Table;
         else if (v == "json") o.Format = TCliFormat::Json;
         else if (v == "csv") o.Format = TCliFormat::Csv;
         else return false;
         return true;
       }},
  };
  // Names given so far. It catches repeats, and after the loop it tells an option that was given
  // from one that kept its default.
  std::set<std::string> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i], value;
    const auto equals = name.find('=');
    // The '=' counts only in an argument that starts with "--". "--dxf=a=b.dxf" is cut at the
    // first one, giving the file "a=b.dxf".
    const bool inlineValue = name.rfind("--", 0) == 0 && equals != std::string::npos;
    if (inlineValue) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // The name is looked up before a value is fetched, so a stray word such as "foo" is reported
    // as an unknown option and not as one that lacks a value.
    const auto setter = setters.find(name);
    if (setter == setters.end()) return fail("unknown option '" + name + "'");
    // explore refuses the names in calcOnly, and calc refuses --plot alone. Standing before the
    // value is read, this test reports the wrong command rather than a bad value.
    if (explore ? calcOnly.count(name) > 0 : name == "--plot") return fail("option " + name + " is not an option of " + args[0]);
    if (!seen.insert(name).second) return fail("option " + name + " given twice");
    if (!inlineValue) {
      if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
      // The next argument is taken whatever it looks like, so "--kd -1" reads as a negative
      // number. The ++i keeps the loop from reading the value again as an option.
      value = args[++i];
    }
    // An empty inline value such as "--dxf=" ends here too: the setters for files and folders
    // return false for an empty text.
    if (!setter->second(value)) return fail("bad value '" + value + "' for " + name);
  }
  // These tests wait until the loop is over because --standard may follow the options it rules
  // out: "--module 5 --standard iso" must fail just as the reverse order does.
  if (o.Standard == TTableFamily::Iso) {
    // The ISO belts have no tooth profile to choose, no rollers, no module and no result sheet.
    for (const char* ost : {"--profile", "--rollers-inside", "--roller-outside", "--module", "--report"})
      if (seen.count(ost)) return fail(std::string("option ") + ost + " is not an option of the ISO belts");
    // For ISO belts, calc must be told the section while explore must not be, so the same option
    // is required in one command and refused in the other.
    if (explore && seen.count("--section")) return fail("option --section is not an option of explore");
    if (!explore && !seen.count("--section")) return fail("option --section is required with --standard iso");
  } else if (seen.count("--section")) {
    return fail("option --section needs --standard iso");
  }
  // --z1 is excused for explore, which the loop has already kept from accepting it. The conversion
  // to std::string makes == compare the characters and not two pointers.
  for (const char* required : {"--power", "--speed", "--ratio", "--z1"})
    if (!seen.count(required) && !(explore && std::string(required) == "--z1"))
      return fail(std::string("option ") + required + " is required");
  // --variant picks the belt that a report, drawing or model shows, so without one of those
  // outputs it would have no effect. Refusing it tells the user, where ignoring it would not. The
  // bores below are tied to --step in the same way.
  if (seen.count("--variant") && !seen.count("--report") && !seen.count("--dxf") && !seen.count("--step"))
    return fail("option --variant needs --report, --dxf or --step");
  for (const char* bore : {"--bore1", "--bore2"})
    if (seen.count(bore) && !seen.count("--step")) return fail(std::string("option ") + bore + " needs --step");
  parse.Kind = TCliParse::TKind::Run;
  return parse;
}

}  // namespace

TCliParse ParseCliArgs(const std::vector<std::string>& given) {
  // --lang belongs to every command: it is taken out before the command reads its own options.
  std::vector<std::string> args;
  // Empty until a valid --lang is read. This tells a repeated option from a first one, and lets
  // the default be applied at the end.
  std::optional<TCliLanguage> language;
  std::string error;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& a = given[i];
    // Accepts "--lang=en" as well as "--lang en". The prefix has 7 characters, hence substr(7)
    // below; a longer name such as "--language" matches neither form and goes on to the command,
    // which reports it.
    const bool joined = a.rfind("--lang=", 0) == 0;
    if (a != "--lang" && !joined) {
      args.push_back(a);
      continue;
    }
    // The first fault is told; the rest is still read, so that --help anywhere wins.
    const auto fault = [&error](std::string text) {
      if (error.empty()) error = std::move(text);
    };
    // Without this test given[++i] would read past the end of the list when --lang is the last
    // argument.
    if (!joined && i + 1 >= given.size()) {
      fault("option --lang needs a value");
      continue;
    }
    const std::string value = joined ? a.substr(7) : given[++i];
    // The first valid language stays in force when a second one follows. A bad value leaves
    // language empty, so a later --lang is not counted as a repeat, though the first fault is
    // still the one reported.
    if (language) fault("option --lang given twice");
    else if (value == "en") language = TCliLanguage::English;
    else if (value == "ru") language = TCliLanguage::Russian;
    else fault("bad value '" + value + "' for --lang");
  }
  // The command sees the list with --lang and its value removed, so "--lang en calc" still has
  // calc at index 0, where the command is expected.
  TCliParse parse = ParseCommandArgs(args);
  // A fault in --lang replaces any error the command found, and also turns a command that parsed
  // well into an error. Only a request for help outranks it.
  if (!error.empty() && parse.Kind != TCliParse::TKind::Help) {
    parse.Kind = TCliParse::TKind::Error;
    parse.Error = error;
  }
  // Set for every outcome, help and errors included, so the caller has a language for its messages
  // even when the parse failed.
  parse.Options.Language = language.value_or(TCliLanguage::Russian);
  return parse;
}
