#pragma once
// The command line of the toothedbelt tool, read into options without touching anything else.
#include <string>
#include <vector>

#include "engine/TableSchema.h"

enum class TCliFormat { Table, Json, Csv };
// The language of the texts the tool prints (not of JSON and CSV keys): Russian as built in, or English.
enum class TCliLanguage { Russian, English };
// calc: one drive with its belts; explore: every module and small-pulley tooth count of a drive;
// tables: the standard tables checked, written out as CSV, made again from CSV.
enum class TCliCommand { Calc, Explore, TablesCheck, TablesExport, TablesImport };

struct TCliOptions {
  TCliCommand Command = TCliCommand::Calc;
  TTableFamily Standard = TTableFamily::Ost;   // --standard: the OST belts or those of ISO 5296
  std::string Section;                         // --section of an ISO belt, as given
  double Power = 0, Speed = 0, Ratio = 0;
  int Z1 = 0;
  int Profile = 1;
  int RollersInside = 0, RollerOutside = 0;
  double Kd = 1.0;
  bool ModuleGiven = false;
  double Module = 0;
  std::string TablesDir;   // UTF-8 as given; empty: the folder of the executable
  TCliFormat Format = TCliFormat::Table;
  TCliLanguage Language = TCliLanguage::Russian;
  std::string ReportFile;  // UTF-8 as given: the result sheet of one variant is written there
  std::string DxfFile;     // UTF-8 as given: the drawing of that variant's drive is written there
  std::string StepFile;    // UTF-8 as given: the 3D model of that variant's drive is written there
  double Bore1 = 0, Bore2 = 0;   // of the model's pulleys; 0: none
  int ReportVariant = 1;   // the row of all three in the listed order, from 1
  std::string PlotFile;    // UTF-8 as given: explore draws its space there as SVG
  std::string ProgramDir;  // UTF-8, ending with the separator: the report template stands below it
  std::string CsvDir;      // UTF-8 as given: the folder of the tables as text, for tables import
  std::string OutputDir;   // UTF-8 as given: where tables export and tables import write
};

struct TCliParse {
  enum class TKind { Run, Help, Error } Kind = TKind::Error;
  TCliOptions Options;
  std::string Error;   // what is wrong, for Kind Error
};

// args: the arguments after the program name.
TCliParse ParseCliArgs(const std::vector<std::string>& args);

const char* CliUsage();
