#include "host/files/DataFiles.h"

#include "engine/CalcState.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnicodeBytes.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

void SetExampleInputs() {
  reP1 = 7.5;
  reW1 = 1450;
  inBeltType = 1;
  inRollersInside = 1;
  inRollerOutside = 0;
  reKd = 1.4;
  reU = 2.5;
  inZ1 = 18;
}

const std::string ExampleInputs =
    "[IniData]\r\nreP1=7.500\r\nreW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\ninRollerOutside=0\r\n"
    "reKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n";

void SetExampleVariant() {
  strBeltSign = "ОСТ 38 05114-76";
  reM = 4;
  reP = 12.566;
  inZp = 80;
  inZ0 = 9;
  reAlfa = 152.25;
  reV = 6.834;
  reF0 = 120;
  reFt = 1097.5;
  reFn = 1523.123;
  inZ2 = 45;
  reD1 = 72;
  reD2 = 180;
  reDa1 = 71.2;
  reDa2 = 179.2;
  reDf1 = 66.4;
  reDf2 = 174.4;
  reA = 297.611;
  reLp = 1005.31;
  reB = 25;
  reB0 = 32;
  reSH = 2.4;
  reGAMMA = -0.25;
}

const std::string ExampleExchange =
    "[CalcData]\r\nP1=7.500\r\nW1=1450.000\r\nU=2.500\r\nBeltType=трапецеидальный\r\nRollersInside=1\r\n"
    "RollerOutside=0\r\nKd=1.400\r\nBeltSign=ОСТ 38 05114-76\r\nM=4.000\r\nP=12.566\r\nZp=80\r\nZ0=9\r\n"
    "Alfa=152.250\r\nV=6.834\r\nF0=120.000\r\nFt=1097.500\r\nFn=1523.123\r\nZ1=18\r\nZ2=45\r\nD1=72.000\r\n"
    "D2=180.000\r\nDa1=71.200\r\nDa2=179.200\r\nDf1=66.400\r\nDf2=174.400\r\nA=297.611\r\nLp=1005.310\r\n"
    "B=25.000\r\nB0=32.000\r\nSh=2.400\r\nGamma=-0.250\r\n";

TEST(SubjectLines, DividesLikeTheMemo) {
  const std::string longLine(5000, 'w');
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\rthree", {"one", "two", "three"}},
      {"one\r\r\ntwo", {"one", "", "two"}},
      {longLine + "\r\nend", {longLine.substr(0, 2047), longLine.substr(2047, 2047), longLine.substr(4094), "end"}},
      {std::string(2000, 'a') + " " + std::string(100, 'b'), {std::string(2000, 'a'), std::string(100, 'b')}},
      {std::string(2047, 'a'), {std::string(2047, 'a')}},
      {" " + std::string(2100, 'a'), {" " + std::string(2046, 'a'), std::string(54, 'a')}},
      // A blank right at the limit still breaks; one past it is the next piece's.
      {std::string(2047, 'a') + " b", {std::string(2047, 'a'), "b"}},
      {std::string(2048, 'a') + " b", {std::string(2047, 'a'), "a b"}},
      {"a " + std::string(5000, 'b'), {"a", std::string(2047, 'b'), std::string(2047, 'b'), std::string(906, 'b')}},
  };
  for (const auto& c : cases) EXPECT_TRUE(SubjectLines(c.text) == c.lines) << c.text.substr(0, 20);
}

TEST(DataFile, WritesSubjectThenInputsAndReadsThemBack) {
  TTempFolder folder;
  const std::string name = folder.File("drive.toothedbelt_dat");
  SetExampleInputs();
  WriteDataFile(name, "Привод конвейера\r\n  второй = строка\r\n");
  EXPECT_EQ(FileBytes(name), "[SubjectCalc]\r\nS1=Привод конвейера\r\nS2=  второй = строка\r\n" + ExampleInputs);

  ResetInputs();
  strSubjectCalc = "old";
  ReadDataFile(name);
  EXPECT_EQ(strSubjectCalc, "Привод конвейера\r\nвторой = строка\r\n");  // leading blanks go, as in any value
  EXPECT_EQ(reP1, 7.5);
  EXPECT_EQ(reW1, 1450);
  EXPECT_EQ(inBeltType, 1);
  EXPECT_EQ(inRollersInside, 1);
  EXPECT_EQ(inRollerOutside, 0);
  EXPECT_EQ(reKd, 1.4);
  EXPECT_EQ(reU, 2.5);
  EXPECT_EQ(inZ1, 18);
}

TEST(DataFile, EmptySubjectWritesNoSectionAndReadsEmpty) {
  TTempFolder folder;
  const std::string name = folder.File("a.toothedbelt_dat");
  SetExampleInputs();
  WriteDataFile(name, "");
  EXPECT_EQ(FileBytes(name), ExampleInputs);
  strSubjectCalc = "old";
  ReadDataFile(name);
  EXPECT_EQ(strSubjectCalc, "");
}

// The library's keys take their new values where they stand; the subject's lines that the new text
// no longer has go; a host's own key, a blank line and a comment before the next section stay.
TEST(DataFile, SavingOverAnOldFileLeavesNoStaleSubjectLines) {
  TTempFolder folder;
  const std::string name = folder.File("old.toothedbelt_dat");
  PutFile(name, "[IniData]\r\nreP1=99.000\r\nextra=1\r\n\r\n; the host's note\r\n[SubjectCalc]\r\nS1=a\r\n"
                "S2=b\r\nS3=c\r\nS4=d\r\ns5=e\r\nSketch=kept\r\n");
  SetExampleInputs();
  WriteDataFile(name, "new 1\r\nnew 2");
  EXPECT_EQ(FileBytes(name),
            "[IniData]\r\nreP1=7.500\r\nextra=1\r\nreW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\n"
            "inRollerOutside=0\r\nreKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n\r\n; the host's note\r\n"
            "[SubjectCalc]\r\nS1=new 1\r\nS2=new 2\r\nSketch=kept\r\n");
  ReadDataFile(name);
  EXPECT_EQ(strSubjectCalc, "new 1\r\nnew 2\r\nkept\r\n");

  // Saved again without a subject: its lines go, the host's key keeps the section.
  WriteDataFile(name, "");
  EXPECT_TRUE(FileBytes(name).ends_with("; the host's note\r\n[SubjectCalc]\r\nSketch=kept\r\n")) << FileBytes(name);
  PutFile(name, "[SubjectCalc]\r\nS1=a\r\n[IniData]\r\nreP1=1.000\r\n");
  WriteDataFile(name, "");
  EXPECT_EQ(FileBytes(name), ExampleInputs);
}

TEST(DataFile, LongSubjectLineComesBackWrappedWithEveryWord) {
  TTempFolder folder;
  const std::string name = folder.File("long.toothedbelt_dat");
  std::string line = "Ременная";
  while (line.size() < 4500) line += " передача " + std::to_string(line.size()) + ";";
  WriteDataFile(name, line + "\r\nвторая");
  ReadDataFile(name);
  std::vector<std::string> lines = SubjectLines(strSubjectCalc);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "вторая");
  std::string joined = lines[0];
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_LE(lines[i].size(), TProfileFile::MaxValueLength);
    joined += " " + lines[i];
  }
  EXPECT_TRUE(joined == line) << "the wrapped line lost or changed characters";
}

TEST(DataFile, ReadsSubjectKeysInFileOrderWithoutQuotes) {
  TTempFolder folder;
  const std::string name = folder.File("order.toothedbelt_dat");
  PutFile(name, "[subjectcalc]\r\nS2=\"second\"\r\nS1=  'first'\r\nNote=third\r\n");
  ReadDataFile(name);
  EXPECT_EQ(strSubjectCalc, "second\r\nfirst\r\nthird\r\n");
}

TEST(DataFile, BadOrMissingValuesReadAsTheirDefaults) {
  const struct {
    const char* what;
    std::string inputs;  // lines of [IniData]
    double p1, w1;
    int beltType, inside, outside;
    double kd, u;
    int z1;
  } cases[] = {
      {"no section", "", 1.0, 0, 1, 0, 0, 1.0, 1.0, 1},
      {"comma and letters", "reP1=1,5\r\nreW1=x\r\nreKd=\r\nreU=2.5.1\r\ninZ1=abc\r\n", 0, 0, 1, 0, 0, 0, 0, 0},
      {"not integers", "inBeltType=abc\r\ninRollersInside=1.0\r\ninRollerOutside=one\r\n", 1.0, 0, 1, 0, 0, 1.0, 1.0, 1},
      {"hexadecimal integers", "inBeltType=0x2\r\ninRollersInside=0X2\r\ninRollerOutside=0x1\r\ninZ1=0x14\r\n",
       1.0, 0, 2, 2, 1, 1.0, 1.0, 20},
      {"out of range", "inBeltType=3\r\ninRollersInside=3\r\ninRollerOutside=2\r\ninZ1=70000\r\n",
       1.0, 0, 1, 0, 0, 1.0, 1.0, 0},
      {"wrapping widths", "inBeltType=257\r\ninRollersInside=-1\r\ninRollerOutside=256\r\ninZ1=-1\r\n",
       1.0, 0, 1, 0, 0, 1.0, 1.0, 0},
      {"upper ends of the ranges", "inBeltType=2\r\ninRollersInside=2\r\ninRollerOutside=1\r\ninZ1=65535\r\n",
       1.0, 0, 2, 2, 1, 1.0, 1.0, 65535},
      {"exponent and blanks", "reP1= 7.5e1 \r\nreW1=\"1450\"\r\n", 75, 1450, 1, 0, 0, 1.0, 1.0, 1},
  };
  TTempFolder folder;
  const std::string name = folder.File("bad.toothedbelt_dat");
  for (const auto& c : cases) {
    PutFile(name, c.inputs.empty() ? std::string("[Other]\r\nreP1=5\r\n") : "[IniData]\r\n" + c.inputs);
    ResetInputs();
    ReadDataFile(name);
    EXPECT_EQ(reP1, c.p1) << c.what;
    EXPECT_EQ(reW1, c.w1) << c.what;
    EXPECT_EQ(inBeltType, c.beltType) << c.what;
    EXPECT_EQ(inRollersInside, c.inside) << c.what;
    EXPECT_EQ(inRollerOutside, c.outside) << c.what;
    EXPECT_EQ(reKd, c.kd) << c.what;
    EXPECT_EQ(reU, c.u) << c.what;
    EXPECT_EQ(inZ1, c.z1) << c.what;
  }
}

TEST(DataFile, MissingFileReadsAsDefaultsAndKeepsResults) {
  TTempFolder folder;
  reA = 297.611;
  strSubjectCalc = "old";
  ResetInputs();
  ReadDataFile(folder.File("missing.toothedbelt_dat"));
  EXPECT_EQ(strSubjectCalc, "");
  EXPECT_EQ(reP1, 1.0);
  EXPECT_EQ(reU, 1.0);
  EXPECT_EQ(inZ1, 1);
  EXPECT_EQ(reA, 297.611);
}

TEST(ExchangeFile, ReplacesOldFileWithExchangeDataThenInputsFollow) {
  TTempFolder folder;
  const std::string name = folder.File("toothedbelt.tas");
  PutFile(name, "[IniData]\r\nreP1=1.000\r\n[SubjectCalc]\r\nS1=a\r\nS2=b\r\n[Host]\r\nx=1\r\n");
  SetExampleInputs();
  SetExampleVariant();
  WriteExchangeFile(name);
  EXPECT_EQ(FileBytes(name), ExampleExchange);

  WriteDataFile(name, "Привод");
  EXPECT_EQ(FileBytes(name), ExampleExchange + "[SubjectCalc]\r\nS1=Привод\r\n" + ExampleInputs);

  ResetInputs();
  ReadDataFile(name);
  EXPECT_EQ(strSubjectCalc, "Привод\r\n");
  EXPECT_EQ(reP1, 7.5);
  EXPECT_EQ(inZ1, 18);
}

TEST(ExchangeFile, WithASubjectTheDataSectionsFollowInTheSameWrite) {
  TTempFolder folder;
  const std::string name = folder.File("toothedbelt.tas");
  PutFile(name, "[Host]\r\nx=1\r\n");
  SetExampleInputs();
  SetExampleVariant();
  WriteExchangeFile(name, "Привод\r\nвторая");
  EXPECT_EQ(FileBytes(name), ExampleExchange + "[SubjectCalc]\r\nS1=Привод\r\nS2=вторая\r\n" + ExampleInputs);
  WriteExchangeFile(name, "");
  EXPECT_EQ(FileBytes(name), ExampleExchange + ExampleInputs);
}

// Values whose fixed-point text does not fit the 255 characters of the number scratch text are
// written in a form that reads back as the same value; the others keep their fixed-point text.
TEST(DataFile, EveryFiniteNumberReadsBackAsTheSameValue) {
  const struct {
    double value;
    const char* text;   // as the file holds it
  } cases[] = {
      {1e300, "1e+300"},
      {-1e300, "-1e+300"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {2e250, "2e+250"},      // 251 digits and ".000": the scratch text full, the text may be cut
      {1e250, nullptr},       // 250 digits and ".000": fits, written in fixed point
      {123456.5, "123456.500"},
      {-0.25, "-0.250"},
  };
  TTempFolder folder;
  const std::string name = folder.File("big.toothedbelt_dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetExampleInputs();
    reKd = c.value;
    WriteDataFile(name, "");
    const std::string written = TProfileFile::Load(name).ReadString("IniData", "reKd", "");
    if (c.text) EXPECT_EQ(written, c.text);
    else EXPECT_TRUE(written.size() == 254 && written.starts_with("9999999999999999210") && written.ends_with(".000"))
        << written;
    reKd = 0;
    ReadDataFile(name);
    EXPECT_EQ(reKd, c.value);
  }
}

// The exchange file names the profile as the run shows it, translated; a name a Unicode dictionary
// gave with a letter Windows-1251 has not is written as built in instead of with a '?'.
TEST(ExchangeFile, ATranslatedProfileNameTheCodePageCannotHoldIsWrittenAsBuiltIn) {
  TTempFolder folder;
  const std::string dictionary = folder.File("KeltPlus.Dic");
  const std::u8string_view utf8 = u8"\"трапецеидальный\"=\"trapezoidal\"\r\n\"полукруглый\"=\"halbkreisförmig\"\r\n";
  PutFile(dictionary, "\xEF\xBB\xBF" + std::string(utf8.begin(), utf8.end()));
  LoadDictionary(dictionary);
  const auto names = strBeltTypeNames;
  for (int profile = 1; profile <= 2; ++profile) strBeltTypeNames[profile] = Translate(names[profile]);   // as at attach
  const std::string name = folder.File("x.tas");
  for (const auto& [profile, written] : {std::pair{1, "trapezoidal"}, {2, "полукруглый"}}) {
    inBeltType = static_cast<std::uint8_t>(profile);
    WriteExchangeFile(name);
    EXPECT_EQ(TProfileFile::Load(name).ReadString("CalcData", "BeltType", "<none>"), written);
  }
  FreeDictionary();
  strBeltTypeNames = names;
}

TEST(ExchangeFile, ProfileOutsideTheTableWritesAnEmptyName) {
  TTempFolder folder;
  const std::string name = folder.File("x.tas");
  inBeltType = 7;
  WriteExchangeFile(name);
  EXPECT_EQ(TProfileFile::Load(name).ReadString("CalcData", "BeltType", "<none>"), "");
}

// Saving over a Unicode data file: another program's sections, with characters far beyond
// Windows-1251 (CJK, Greek, a character of two UTF-16 units, a line ending in LF alone), come back
// byte for byte in the file's own encoding and mark; the library's own sections read back right.
TEST(DataFile, SavingOverAUnicodeFileKeepsOtherSectionsByteForByte) {
  const std::u16string host = u"[Host]\r\nName=日本 Ωμέγα \U0001F600 Привод\r\n; 注释\r\n",
                       oldData = u"[SubjectCalc]\r\nS1=старый\r\n[IniData]\r\nreP1=1.000\r\n",
                       other = u"[Другой]\r\nk=中文\n",
                       newData = u"[SubjectCalc]\r\nS1=Привод ленты\r\nS2=Ёлка\r\n[IniData]\r\nreP1=7.500\r\n"
                                 u"reW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\ninRollerOutside=0\r\n"
                                 u"reKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n";
  const std::u8string host8 = u8"[Host]\r\nName=日本 Ωμέγα \U0001F600 Привод\r\n; 注释\r\n",
                      oldData8 = u8"[SubjectCalc]\r\nS1=старый\r\n[IniData]\r\nreP1=1.000\r\n",
                      other8 = u8"[Другой]\r\nk=中文\n",
                      newData8 = u8"[SubjectCalc]\r\nS1=Привод ленты\r\nS2=Ёлка\r\n[IniData]\r\nreP1=7.500\r\n"
                                 u8"reW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\ninRollerOutside=0\r\n"
                                 u8"reKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n";
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"UTF-16 little-endian", "\xFF\xFE" + Utf16Bytes(host + oldData + other, false),
       "\xFF\xFE" + Utf16Bytes(host + newData + other, false)},
      {"UTF-16 big-endian", "\xFE\xFF" + Utf16Bytes(host + oldData + other, true),
       "\xFE\xFF" + Utf16Bytes(host + newData + other, true)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Utf8Bytes(host8 + oldData8 + other8),
       "\xEF\xBB\xBF" + Utf8Bytes(host8 + newData8 + other8)},
  };
  TTempFolder folder;
  const std::string path = folder.File("unicode.toothedbelt_dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(path, c.before);
    ResetInputs();
    ReadDataFile(path);
    EXPECT_EQ(strSubjectCalc, "старый\r\n");
    SetExampleInputs();
    WriteDataFile(path, "Привод ленты\r\nЁлка");
    EXPECT_EQ(FileBytes(path), c.after);
    ResetInputs();
    ReadDataFile(path);
    EXPECT_EQ(strSubjectCalc, "Привод ленты\r\nЁлка\r\n");
    EXPECT_EQ(reP1, 7.5);
    EXPECT_EQ(inZ1, 18);
    // The foreign value reads as Windows-1251 can show it: a "?" for each character beyond it.
    EXPECT_EQ(TProfileFile::Load(path).ReadString("host", "name", ""), "?? ????? ? Привод");
  }
}

// A save whose file the reader would refuse (larger than it takes) is not written, and the
// message names the file and the limit.
TEST(DataFile, SaveLargerThanTheReaderTakesIsRefusedWholeNamingTheLimit) {
  TTempFolder folder;
  const std::string path = folder.File("large.toothedbelt_dat");
  // Another program's lines up to just below the limit: the library's sections push it over.
  const std::string old = "[Host]\r\n" + std::string((8u << 20) - 100 - 8, 'x') + "\r\n";
  PutFile(path, old);
  SetExampleInputs();
  try {
    WriteDataFile(path, "Привод");
    ADD_FAILURE() << "written";
  } catch (const TProfileWriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to write to " + path + ": it would be larger than 8 MB, more than can be read back");
  }
  EXPECT_EQ(FileBytes(path), old);
  // Just at the limit ("[SubjectCalc]" CR LF and "S1=Привод" CR LF are 26 bytes), it is written and reads back.
  const std::string fits = "[Host]\r\n" + std::string((8u << 20) - 8 - 2 - 26 - ExampleInputs.size(), 'x') + "\r\n";
  PutFile(path, fits);
  WriteDataFile(path, "Привод");
  EXPECT_EQ(FileBytes(path).size(), 8u << 20);
  ResetInputs();
  ReadDataFile(path);
  EXPECT_EQ(strSubjectCalc, "Привод\r\n");
  EXPECT_EQ(inZ1, 18);
}

// The longest subject the memo takes, in its most expensive shape (every character a line break,
// so every line an entry), saved into a UTF-16 file: written, and read back line for line.
TEST(DataFile, TheLongestSubjectTheMemoTakesFitsEveryEncoding) {
  TTempFolder folder;
  const std::string path = folder.File("subject.toothedbelt_dat");
  PutFile(path, "\xFF\xFE");
  SetExampleInputs();
  const std::string subject(SubjectMaxLength, '\n');
  WriteDataFile(path, subject);
  ResetInputs();
  ReadDataFile(path);
  std::string expected;
  for (int i = 0; i < SubjectMaxLength; ++i) expected += "\r\n";
  EXPECT_EQ(strSubjectCalc, expected);
  EXPECT_EQ(inZ1, 18);
  // Lines of 2047 characters without a blank, the longest a value carries, as well.
  PutFile(path, "\xFF\xFE");
  WriteDataFile(path, std::string(SubjectMaxLength, 'ж'));
  ReadDataFile(path);
  EXPECT_EQ(ReplaceAll(strSubjectCalc, "\r\n", ""), std::string(SubjectMaxLength, 'ж'));
}

TEST(Files, WriteFailureThrowsAndLeavesTheOldFile) {
  TTempFolder folder;
  const std::string missing = folder.File("no folder") + "/x.tas";
  EXPECT_THROW(WriteExchangeFile(missing), TProfileWriteError);
  EXPECT_THROW(WriteDataFile(missing, "a"), TProfileWriteError);
  try {
    WriteDataFile(folder.Dir().string(), "a");
    ADD_FAILURE() << "a folder was written as a file";
  } catch (const TProfileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder.Dir().string());
  }
}

TEST(Files, NumbersKeepThePointUnderACommaLocale) {
  const char* const commaLocales[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "Russian_Russia.1251", "Russian"};
  bool set = false;
  for (const char* name : commaLocales)
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
      set = true;
      break;
    }
  if (!set) GTEST_SKIP() << "no locale with a decimal comma here";
  TTempFolder folder;
  const std::string name = folder.File("comma.toothedbelt_dat");
  SetExampleInputs();
  WriteDataFile(name, "");
  ResetInputs();
  ReadDataFile(name);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(FileBytes(name), ExampleInputs);
  EXPECT_EQ(reP1, 7.5);
  EXPECT_EQ(reKd, 1.4);
}

}  // namespace
