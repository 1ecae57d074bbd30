#include "tools/toothedbelt/CliTables.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/IsoBelt.h"
#include "engine/TableRules.h"
#include "engine/TableSnapshot.h"
#include "engine/clsToothedBelt.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliOutput.h"
#include "tools/dbf/CsvTable.h"
#include "tools/toothedbelt/ExitCodes.h"
#include "tools/toothedbelt/FileSet.h"

namespace {

namespace fs = std::filesystem;


std::string Utf8Of(const fs::path& path) {
#ifdef _WIN32
  return WideToUtf8(path.wstring());
#else
  return path.string();
#endif
}

std::string CsvName(const TTableSchema& schema) {
  const std::string dbf = schema.File;
  // Cuts at the last dot: torv_b21.dbf gives torv_b21.csv. A name without a dot would be kept
  // whole before the new extension.
  return dbf.substr(0, dbf.rfind('.')) + ".csv";
}

std::vector<std::string> ColumnsWhere(const TTableSchema& schema, bool TTableColumn::*kind) {
  std::vector<std::string> names;
  for (const TTableColumn& column : schema.Columns)
    if (column.*kind) names.emplace_back(column.Name);
  return names;
}

// "torv_b21.csv ... torv_b26.csv": the first and the last file of the family, as csv or dbf.
std::string FamilyFiles(TTableFamily family, bool csv) {
  const auto tables = FamilyTables(family);
  const auto name = [csv](const TTableSchema& schema) { return csv ? CsvName(schema) : std::string(schema.File); };
  return name(tables.front()) + " ... " + name(tables.back());
}

// The shortest text that reads back as the same number, without an exponent.
std::string CsvNumber(double value) {
  // Room for any finite double: without an exponent the longest ones take about 330 characters. As
  // an example, 1e-7 is written as 0.0000001.
  char text[512];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

// A text of the tables is read up to this size: numbers written longer than their cells may make it
// larger than the table it stands for.
constexpr std::uint64_t CsvReadLimit = 4 * MaxWholeFileSize;

std::string TooLargeForTheLibrary(const std::string& dbf) {
  return dbf + " would be larger than " + std::to_string(MaxWholeFileSize >> 20) + " MB, more than the library reads";
}

// The library's own missing-file message for every table that is not there; false when one is missing.
bool AllTablesThere(const TTableSnapshot& tables, TTableFamily family, std::ostream& err) {
  const auto box = [&err](TOwnerWindow, const std::string& text) { err << text << '\n'; };
  for (const TTableSchema& schema : FamilyTables(family))
    if (!tables[schema.Table].Exists()) {
      if (family == TTableFamily::Iso) box(0, IsoTablesFault(tables)->Message);
      else TToothedBelt(box).CheckTableFiles(tables);
      return false;
    }
  return true;
}

bool MakeFolder(const std::string& folder, std::ostream& err) {
  std::error_code error;
  fs::create_directories(PathOf(folder), error);
  if (fs::is_directory(PathOf(folder), error)) return true;
  err << "toothedbelt: cannot make the folder " << folder << '\n';
  return false;
}

bool WriteFiles(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                std::ostream& err) {
  return MakeFolder(folder, err) && WriteFileSet(folder, files, err);
}

// A folder of its own in the system's temporary folder, removed with what it holds; Made() is false
// (with the reason in Error()) when the temporary folder is missing or cannot take it.
class TScratchFolder {
 public:
  TScratchFolder() {
    const fs::path temp = fs::temp_directory_path(FError);
    if (FError) return;
    FPath = temp / ("toothedbelt_import_" + std::to_string(std::random_device{}()));
    if (!fs::create_directory(FPath, FError) && !FError) FError = std::make_error_code(std::errc::file_exists);
    if (FError) FPath.clear();
  }
  bool Made() const { return !FPath.empty(); }
  std::string Error() const { return FError.message(); }
  ~TScratchFolder() {
    std::error_code ignored;
    if (Made()) fs::remove_all(FPath, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  std::string Dir() const { return Utf8Of(FPath / ""); }
  bool Put(const std::string& name, const std::string& bytes) const {
    std::ofstream file(FPath / name, std::ios::binary);
    return file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && file.flush();
  }

 private:
  std::error_code FError;
  fs::path FPath;
};

}  // namespace

int RunTablesCheck(const std::string& tablesDir, std::ostream& out, std::ostream& err, TTableFamily family) {
  const auto tables = TTableSnapshot::Read(tablesDir, TTableSnapshot::AllOf(family));
  if (!AllTablesThere(*tables, family, err)) return ExitTableFault;
  const std::vector<TTableFault> faults = CheckTables(*tables);
  for (const TTableFault& fault : faults) out << fault.Message(tablesDir) << '\n';
  if (!faults.empty()) {
    err << "toothedbelt: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in the tables of "
        << tablesDir << '\n';
    return ExitTableFault;
  }
  out << "The tables of " << tablesDir << " hold every rule:";
  for (const TTableSchema& schema : FamilyTables(family))
    out << (&schema == &FamilyTables(family).front() ? " " : ", ") << schema.File << ' '
        << (*tables)[schema.Table].RowCount() << " rows";
  out << ".\n";
  return ExitDone;
}

int RunTablesExport(const std::string& tablesDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                    TTableFamily family) {
  const auto tables = TTableSnapshot::Read(tablesDir, TTableSnapshot::AllOf(family));
  if (!AllTablesThere(*tables, family, err)) return ExitTableFault;
  std::vector<std::pair<std::string, std::string>> files;
  bool readable = true;
  for (const TTableSchema& schema : FamilyTables(family)) {
    const TTableCopy& table = (*tables)[schema.Table];
    // A cell that cannot be read has no value to write: the whole table is needed.
    for (const TTableFault& fault : table.Faults()) {
      err << fault.Message(tablesDir) << '\n';
      readable = false;
    }
    if (!readable) continue;
    TCsvTable csv;
    for (const TTableColumn& column : schema.Columns) csv.Columns.emplace_back(column.Name);
    csv.Rows.resize(table.RowCount());
    for (const TTableColumn& column : schema.Columns) {
      if (column.Text)
        for (std::size_t row = 0; const std::string& text : table.Texts(column.Name)) csv.Rows[row++].push_back(text);
      else
        for (std::size_t row = 0; const double value : table.Column(column.Name)) csv.Rows[row++].push_back(CsvNumber(value));
    }
    // What import would refuse is not written: the text must make the same table again.
    try {
      const std::string again = DbfOfCsvTable(csv, ColumnsWhere(schema, &TTableColumn::Integer), ColumnsWhere(schema, &TTableColumn::Text));
      if (again.size() > MaxWholeFileSize) throw TDbfWriteError(TooLargeForTheLibrary(schema.File));
    } catch (const TDbfWriteError& e) {
      err << tablesDir << schema.File << ": " << e.what() << "; tables import would refuse its text\n";
      readable = false;
      continue;
    }
    files.emplace_back(CsvName(schema), CsvText(csv));
  }
  if (!readable) return ExitTableFault;
  if (!WriteFiles(outDir, files, err)) return ExitReportFault;
  out << FamilyFiles(family, true) << " written to " << outDir << '\n';
  if (const auto faults = CheckTables(*tables); !faults.empty())
    err << "note: the tables break " << faults.size() << (faults.size() == 1 ? " rule" : " rules")
        << " of the calculation; tables check lists them\n";
  return ExitDone;
}

int RunTablesImport(const std::string& csvDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                    TTableFamily family) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const TTableSchema& schema : FamilyTables(family)) {
    const std::string path = csvDir + CsvName(schema);
    std::string text;
    // The text may be larger than the table it makes: the table is the one held to the library's limit.
    if (const TWholeFileRead read = ReadWholeFile(path, text, CsvReadLimit); read != TWholeFileRead::Done) {
      err << (read == TWholeFileRead::TooLarge
                  ? "Cannot open file " + path + ": it is larger than " + std::to_string(CsvReadLimit >> 20) + " MB"
                  : WholeFileReadError(read, path))
          << '\n';
      return ExitTableFault;
    }
    try {
      files.emplace_back(schema.File, DbfOfCsvTable(ParseCsvTable(text), ColumnsWhere(schema, &TTableColumn::Integer),
                                                    ColumnsWhere(schema, &TTableColumn::Text)));
      if (files.back().second.size() > MaxWholeFileSize) throw TDbfWriteError(TooLargeForTheLibrary(schema.File));
    } catch (const TDbfWriteError& e) {
      err << path << ": " << e.what() << '\n';
      return ExitTableFault;
    }
  }

  // The files as they would be written, read back and checked like the tables beside the library.
  const TScratchFolder scratch;
  if (!scratch.Made()) {
#ifdef _WIN32
    const char* variable = "TMP";
#else
    const char* variable = "TMPDIR";
#endif
    const char* value = std::getenv(variable);
    err << "toothedbelt: no temporary folder to check the tables in (" << variable << ' '
        << (value ? "'" + std::string(value) + "'" : std::string("not set")) << "): " << scratch.Error()
        << "; nothing is written to " << outDir << '\n';
    return ExitReportFault;
  }
  for (const auto& [name, bytes] : files)
    if (!scratch.Put(name, bytes)) {
      err << "toothedbelt: cannot write the temporary folder " << scratch.Dir() << '\n';
      return ExitReportFault;
    }
  const std::vector<TTableFault> faults = CheckTables(*TTableSnapshot::Read(scratch.Dir(), TTableSnapshot::AllOf(family)));
  for (TTableFault fault : faults) {
    // Named as the text the engineer edits; its rows are counted the same way.
    fault.File = fault.File.substr(0, fault.File.rfind('.')) + ".csv";
    out << fault.Message(csvDir) << '\n';
  }
  if (!faults.empty()) {
    err << "toothedbelt: " << faults.size() << (faults.size() == 1 ? " fault" : " faults")
        << "; nothing is written to " << outDir << '\n';
    return ExitTableFault;
  }
  if (!WriteFiles(outDir, files, err)) return ExitReportFault;
  out << FamilyFiles(family, false) << " written to " << outDir << '\n';
  return ExitDone;
}
