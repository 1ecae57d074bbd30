#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "i18n/text/TextUtils.h"
#include "tests/tools/toothedbelt/ToolRun.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using tool_run::BundledTables, tool_run::RunTool, tool_run::TRun;

// Expected values worked out apart from the program, from the CSV tables and the drive formulas.
TEST(CliRun, DriveOverTheBundledTables) {
  const TRun r = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--rollers-inside", "1",
                      "--kd", "1.3", "--format", "json"});
  ASSERT_EQ(r.code, ExitDone) << r.err;
  EXPECT_EQ(r.err, "");
  // 2.2 kW lies between 1.5 and 3 (nearer 3 kW), 1000 rpm is tabulated: modules 5 and 4; the first is used.
  EXPECT_EQ(r.out.rfind("{\"modules\":[5,4],\"module\":5,\"pitch\":15.708,\"Z1\":18,\"Z2\":54,\"D1\":90,\"D2\":270,"
                        "\"Z1Min\":16,\"Z1Max\":40,\"RatioMax\":8,\"variants\":[",
                        0),
            0u)
      << r.out;
  // Module 5 allows F0 = 30 N/mm: [F] = 30 * 0.9 = 27, less 0.155 N/mm of centrifugal load, takes
  // 466.854 N * 1.3 to 22.6 mm, raised to the standard 25 mm. The fitter's numbers after them are worked
  // out apart from the library by tests/engine/fitter_numbers.py.
  const std::string first = "{\"ZP\":63,\"Z0\":6,\"A\":190.835,\"L\":989.602,\"B\":25,\"ALFA\":126.236,\"V\":4.712,"
                            "\"F0\":46.634,\"FT\":466.854,\"FN\":513.54,\"B0\":30,\"DA1\":88.454,\"DA2\":268.561,"
                            "\"DF1\":80.754,\"DF2\":260.861,\"SPAN\":167.736,\"FREQ\":48.66,\"DEFL\":2.684,"
                            "\"FDEF\":2.985,\"FR0\":82.185,\"AEX\":190.356,\"BEYOND\":0}";
  const std::string last = "{\"ZP\":200,\"Z0\":9,\"A\":1284.901,\"L\":3141.593,\"B\":25,\"ALFA\":172.015,\"V\":4.712,"
                           "\"F0\":46.634,\"FT\":466.854,\"FN\":513.54,\"B0\":30,\"DA1\":88.454,\"DA2\":268.561,"
                           "\"DF1\":80.754,\"DF2\":260.861,\"SPAN\":1281.744,\"FREQ\":6.368,\"DEFL\":20.508,"
                           "\"FDEF\":2.985,\"FR0\":93.039,\"AEX\":1284.9,\"BEYOND\":0}]}\n";
  EXPECT_NE(r.out.find("\"variants\":[" + first + ","), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
  std::size_t rows = 0;
  for (std::size_t at = r.out.find("{\"ZP\""); at != std::string::npos; at = r.out.find("{\"ZP\"", at + 1)) ++rows;
  EXPECT_EQ(rows, 20u);   // 63 ... 200 teeth of the standard series
}

TEST(CliRun, ChosenModuleAndOutsideRollerAsCsv) {
  const TRun r = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--module", "4",
                      "--roller-outside", "1", "--format", "csv"});
  ASSERT_EQ(r.code, ExitDone) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
            "ZP,Z0,A,L,B,ALFA,V,F0,FT,FN,B0,DA1,DA2,DF1,DF2,SPAN,FREQ,DEFL,FDEF,FR0,AEX,BEYOND\n"
            "63,6,152.668,791.681,40,126.236,3.77,40.931,583.568,641.925,44,70.432,214.495,64.932,208.995,"
            "134.189,48.66,2.147,2.62,72.135,152.284,0\n");
}

TEST(CliRun, ReadableTableInUtf8) {
  const TRun r = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--rollers-inside",
                          "1", "--kd", "1.3"});
  ASSERT_EQ(r.code, ExitDone);
  EXPECT_NE(r.out.find("Допустимые модули: 5, 4 мм"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("профиль зуба: трапецеидальный"), std::string::npos);
  EXPECT_NE(r.out.find("   63    6   190.835   989.602    25.000"), std::string::npos) << r.out;
  // The width flag last, a column one wider than its name.
  EXPECT_NE(r.out.find("      SPAN      FREQ      DEFL      FDEF       FR0       AEX BEYOND\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("        мм        Гц        мм         Н         Н        мм    1/0\n"), std::string::npos);
  EXPECT_NE(r.out.find("   167.736    48.660     2.684     2.985    82.185   190.356      0\n"), std::string::npos);
}

TEST(CliRun, FailuresGiveTheirExitCodes) {
  const TRun range = RunTool({"calc", "--power", "50", "--speed", "1000", "--ratio", "3", "--z1", "18"});
  EXPECT_EQ(range.code, ExitOutOfRange);
  EXPECT_EQ(range.err.rfind("Значение мощности должно быть в интервале 0.1 ~ 30 кВт.\n\r", 0), 0u) << range.err;

  const TRun teeth = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "41"});
  EXPECT_EQ(teeth.code, ExitOutOfRange);
  EXPECT_NE(teeth.err.find("в интервале 16 ~ 40."), std::string::npos) << teeth.err;   // 120 / 3

  // The load factor is checked last, like the other ranges, and reported the same way.
  const std::string kdTail = ") невозможен.\n\rДальнейший расчёт зубчато-ременной передачи невозможен.\n";
  for (const char* kd : {"0", "-1"}) {
    const TRun factor = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--kd", kd});
    EXPECT_EQ(factor.code, ExitOutOfRange) << kd;
    EXPECT_EQ(factor.out, "");
    EXPECT_EQ(factor.err, std::string("Значение коэффициента динамичности нагрузки должно быть больше 0.\n\r"
                            "Подбор ремня зубчато-ременной передачи с заданным коэффициентом динамичности нагрузки (") +
                              kd + kdTail);
  }
  // A tiny factor is admissible: every belt takes the smallest standard width, 3 mm.
  const TRun tiny = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--kd", "1e-9",
                             "--format", "csv"});
  EXPECT_EQ(tiny.code, ExitDone) << tiny.err;
  EXPECT_NE(tiny.out.find("\n63,6,190.835,989.602,3,"), std::string::npos) << tiny.out;

  const TRun profile = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--profile", "2"});
  EXPECT_EQ(profile.code, ExitOutOfRange);
  EXPECT_EQ(profile.out, "");
  EXPECT_EQ(profile.err.rfind("В стандартных таблицах нет ремней с полукруглым профилем зуба", 0), 0u) << profile.err;

  const TRun module = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--module", "3"});
  EXPECT_EQ(module.code, ExitBadArguments);
  EXPECT_NE(module.err.find("admissible modules: 5, 4"), std::string::npos) << module.err;

  const TRun missing = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18"}, "/nowhere/");
  EXPECT_EQ(missing.code, ExitTableFault);
  EXPECT_NE(missing.err.find("В папке /nowhere/ должны быть следующие файлы:"), std::string::npos) << missing.err;
}

// 0.37 kW at 6000 rpm: module 1.5, whose [F] of 3.5 N/mm the centrifugal term of a 120 mm pulley
// (V = 12 pi = 37.699 m/s, 0.0025 V^2 = 3.553 N/mm) exceeds for all three candidates.
TEST(CliRun, NoBeltSaysWhyAndExitsSix) {
  const std::vector<std::string> drive = {"calc", "--power", "0.37", "--speed", "6000", "--ratio", "1", "--z1", "80"};
  const std::string why = "При скорости ремня 37.699 м/с центробежная составляющая натяжения ремня (3.553 Н/мм) не "
                            "меньше допускаемого натяжения [F] = 3.5 Н/мм: полезного натяжения не остаётся.\n\r"
                            "Уменьшите частоту вращения малого шкива или число зубьев на нём, или выберите другой "
                            "модуль.\n\rДальнейший расчёт зубчато-ременной передачи невозможен.\n";
  struct TCase {
    const char* format;
    std::string out;   // the start of standard output
  };
  const TCase cases[] = {
      {"json", "{\"modules\":[1.5],\"module\":1.5,\"pitch\":4.712,\"Z1\":80,\"Z2\":80,\"D1\":120,\"D2\":120,"},
      {"csv", "ZP,Z0,A,L,B,ALFA,V,F0,FT,FN,B0,DA1,DA2,DF1,DF2,SPAN,FREQ,DEFL,FDEF,FR0,AEX,BEYOND\n"},
      {"table", "Мощность 0.37 кВт"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = drive;
    args.insert(args.end(), {"--format", c.format});
    const TRun r = RunTool(args);
    EXPECT_EQ(r.code, ExitNoBelt) << c.format;
    EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
    const std::string note = "note: the belt of 140 teeth is left out: the centrifugal load takes all of the allowed tension\n";
    EXPECT_EQ(r.err.rfind(note, 0), 0u) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), why.size())), why) << r.err;
  }
  EXPECT_NE(RunTool(drive).out.find("Допустимых ремней нет."), std::string::npos);
  EXPECT_EQ(RunTool({"calc", "--power", "0.37", "--speed", "6000", "--ratio", "1", "--z1", "80", "--format", "csv"}).out,
            "ZP,Z0,A,L,B,ALFA,V,F0,FT,FN,B0,DA1,DA2,DF1,DF2,SPAN,FREQ,DEFL,FDEF,FR0,AEX,BEYOND\n");
}

TEST(CliRun, MalformedTableNamesTheFile) {
  const TTempFolder tables;
  const fs::path folder = tables.Dir();
  // Works on copies, so the bundled tables that the other tests read stay unchanged.
  for (const char* name : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"})
    fs::copy_file(BundledTables + name, folder / name);
  // Cuts the file but leaves its header, which still announces 55 records.
  fs::resize_file(folder / "torv_b24.dbf", 500);   // the records no longer fit
  const TRun r = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18"}, (folder / "").string());
  EXPECT_EQ(r.code, ExitTableFault);
  EXPECT_NE(r.err.find("torv_b24.dbf: record count 55 does not fit in the file"), std::string::npos) << r.err;

  // Every row of the tooth-count series deleted: a table error naming it, not an empty result.
  {
    // The block closes the stream before the next run, so that the changed bytes have reached the
    // file when the table is read.
    std::fstream file(folder / "torv_b25.dbf", std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[12] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // A DBF header holds the record count in bytes 4 to 7, its own size in 8 and 9 and the record
    // size in 10 and 11, low byte first: 55 records are stored as 55, 0, 0, 0. Byte 7 is made
    // unsigned before the shift, since shifting an int by 24 could reach its sign bit.
    const unsigned count = header[4] | header[5] << 8 | header[6] << 16 | unsigned(header[7]) << 24;
    const unsigned headerSize = header[8] | header[9] << 8, recordSize = header[10] | header[11] << 8;
    for (unsigned i = 0; i < count; ++i) {
      // The first byte of a DBF record is its deletion mark and '*' means deleted. The count in
      // the header is not lowered, so the reader has to find out by itself that no row is left.
      file.seekp(headerSize + i * recordSize);
      file.put('*');
    }
  }
  // Puts the cut table back whole, as its fault would otherwise be reported again. Without
  // overwrite_existing the copy fails on the file already there.
  fs::copy_file(BundledTables + "torv_b24.dbf", folder / "torv_b24.dbf", fs::copy_options::overwrite_existing);
  const TRun deleted = RunTool({"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18"}, (folder / "").string());
  EXPECT_EQ(deleted.code, ExitTableFault);
  EXPECT_NE(deleted.err.find("torv_b25.dbf: the table holds no rows"), std::string::npos) << deleted.err;
}

}  // namespace

// --dxf writes the drawing of the chosen row's drive, and only when asked; a file that cannot be
// written is exit 5 naming it, a row beyond the list a bad argument.
namespace {

// The drive of 2.2 kW at 1000 rpm, ratio 3, 18 teeth (20 belts), with more options.
std::vector<std::string> DriveWith(std::vector<std::string> more) {
  std::vector<std::string> args = {"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18",
                                   "--format", "csv"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST(CliRun, DxfDrawingOfTheChosenRow) {
  const TTempFolder folder;
  const fs::path dxf = folder.File("drive.dxf");
  TRun plain = RunTool(DriveWith({}));
  EXPECT_EQ(plain.code, ExitDone);
  EXPECT_FALSE(fs::exists(dxf));

  TRun run = RunTool(DriveWith({"--dxf", dxf.string(), "--variant", "20"}));
  ASSERT_EQ(run.code, ExitDone) << run.err;
  const std::string text = FileBytes(dxf.string());
  EXPECT_NE(text.find("$ACADVER\r\n1\r\nAC1015\r\n"), std::string::npos);
  EXPECT_NE(text.find("$INSUNITS\r\n70\r\n4\r\n"), std::string::npos);
  // Row 20 is the belt of 200 teeth at a centre distance of 1284.901 mm (the listing above).
  EXPECT_NE(text.find("zp = 200"), std::string::npos);
  EXPECT_NE(text.find("\r\n42\r\n1284.901\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "EOF\r\n");

  TRun unwritable = RunTool(DriveWith({"--dxf", "/nowhere/drive.dxf"}));
  EXPECT_EQ(unwritable.code, ExitReportFault);
  EXPECT_NE(unwritable.err.find("/nowhere/drive.dxf"), std::string::npos) << unwritable.err;
  TRun beyond = RunTool(DriveWith({"--dxf", dxf.string(), "--variant", "21"}));
  EXPECT_EQ(beyond.code, ExitBadArguments);
  EXPECT_EQ(ParseCliArgs(DriveWith({"--variant", "2"})).Kind, TCliParse::TKind::Error);
}

// --step writes the 3D model of the chosen row's drive, bores only when asked; a file that cannot be
// written, or a model that cannot be built (a bore wider than the root circle), is exit 5 naming it
// and leaves the file there was as it was.
TEST(CliRun, StepModelOfTheChosenRow) {
  const TTempFolder folder;
  const fs::path step = folder.File("drive.step");
  auto count = [](const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  TRun run = RunTool(DriveWith({"--step", step.string(), "--variant", "20", "--bore2", "24"}));
  ASSERT_EQ(run.code, ExitDone) << run.err;
  const std::string text = FileBytes(step.string());
  EXPECT_EQ(text.rfind("ISO-10303-21;\nHEADER;\n", 0), 0u);
  EXPECT_NE(text.find("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));"), std::string::npos);
  // Row 20 is the belt of 200 teeth at a centre distance of 1284.901 mm.
  EXPECT_NE(text.find(", zp = 200, b = "), std::string::npos);
  EXPECT_NE(text.find("A = 1284.901 "), std::string::npos);
  EXPECT_EQ(count(text, "MANIFOLD_SOLID_BREP("), 3u);
  EXPECT_EQ(count(text, "NEXT_ASSEMBLY_USAGE_OCCURRENCE("), 3u);
  // The large pulley's bore of 24 mm as two half cylinders; none in the small one.
  EXPECT_EQ(count(text, ",12.);"), 2u + 4u) << "two cylinders and four circles of radius 12";
  EXPECT_EQ(text.substr(text.size() - 18), "END-ISO-10303-21;\n");

  TRun unwritable = RunTool(DriveWith({"--step", "/nowhere/drive.step"}));
  EXPECT_EQ(unwritable.code, ExitReportFault);
  EXPECT_NE(unwritable.err.find("/nowhere/drive.step"), std::string::npos) << unwritable.err;
  TRun tooWide = RunTool(DriveWith({"--step", step.string(), "--bore1", "500"}));
  EXPECT_EQ(tooWide.code, ExitReportFault);
  EXPECT_NE(tooWide.err.find("--step"), std::string::npos) << tooWide.err;
  EXPECT_EQ(FileBytes(step.string()), text);
  EXPECT_EQ(ParseCliArgs(DriveWith({"--bore1", "20"})).Kind, TCliParse::TKind::Error);
  EXPECT_EQ(ParseCliArgs(DriveWith({"--step", step.string(), "--bore1", "0"})).Kind, TCliParse::TKind::Error);
}

// The ISO belts' readable table: the drive, the units under the names, a row per belt with its
// designation. H, 5.5 kW, 1450 rpm, U 2, z1 20, Ka 1.4, worked by hand: D1 = 20 * 12.7 / pi = 80.851,
// P0 = 12.792 kW, Pd = 7.7 kW, b = 50.8 mm (width code 200); the first length with a >= 123.964 mm is
// 270H: 54 teeth, 685.8 mm.
TEST(CliRun, IsoBeltsAsAReadableTable) {
  const std::vector<std::string> drive = {"calc", "--standard", "iso", "--section", "H", "--power", "5.5", "--speed",
                                          "1450", "--ratio", "2", "--z1", "20", "--kd", "1.4"};
  const TRun r = RunTool(drive);
  ASSERT_EQ(r.code, ExitDone) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Сечение H ISO 5296, шаг 12.7 мм; P0 = 12.792 кВт при ширине 76.2 мм, Pd = Ka·P = 7.7 кВт"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Малый шкив: Z1 = 20 (не меньше 18), D1 = 80.851, DA1 = 79.479 мм; большой шкив: Z2 = 40"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("       SIGN LCODE    ZB         L         A    ZM        KZ         B      WCODE        PR"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n    270H200   270    54   685.800 "), std::string::npos) << r.out;
  // One line per belt that JSON lists.
  std::vector<std::string> json = drive;
  json.insert(json.end(), {"--format", "json"});
  const TRun listed = RunTool(json);
  std::size_t belts = 0;
  for (std::size_t at = 0; (at = listed.out.find("\"SIGN\":", at)) != std::string::npos; ++at) ++belts;
  std::size_t rows = 0;
  for (std::size_t at = 0; (at = r.out.find("H200 ", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, belts);
  EXPECT_GT(belts, 20u);
}

namespace {

// 30 kW at 500 rpm, U 1, z1 24, kd 2.5: module 10 and a width of 200.394 mm, beyond the largest
// standard width (200 mm) and kept as computed. Flagged in JSON and CSV, told on standard error.
TEST(CliRun, AWidthBeyondTheStandardSeriesIsFlagged) {
  const std::vector<std::string> drive = {"calc", "--power", "30", "--speed", "500", "--ratio", "1", "--z1", "24",
                                          "--kd", "2.5"};
  std::vector<std::string> json = drive, csv = drive;
  json.insert(json.end(), {"--format", "json"});
  csv.insert(csv.end(), {"--format", "csv"});
  const TRun j = RunTool(json), c = RunTool(csv);
  ASSERT_EQ(j.code, ExitDone) << j.err;
  EXPECT_NE(j.out.find("\"B\":200.394,"), std::string::npos);
  EXPECT_NE(j.out.find("\"BEYOND\":1}"), std::string::npos);
  EXPECT_EQ(j.out.find("\"BEYOND\":0"), std::string::npos);
  EXPECT_NE(j.err.find("note: wider than the largest standard width, kept as computed and no standard belt (BEYOND 1): "
                       "the belts of 42 (B = 200.394 mm), 45 (B = 200.394 mm)"),
            std::string::npos)
      << j.err;
  std::istringstream lines(c.out);
  std::string header, row;
  std::getline(lines, header);
  EXPECT_TRUE(header.ends_with(",BEYOND")) << header;
  while (std::getline(lines, row)) EXPECT_TRUE(row.ends_with(",1")) << row;
}

}  // namespace
