/*
 * Checks how the subject text, the inputs and the results of a calculation travel between a
 * TCalcState and INI-style text files. A typical test fills the shared state, writes it into a
 * temporary folder, compares the file byte for byte, then resets the inputs and reads them back.
 * WriteDataFile merges its sections into what the file already holds, while WriteExchangeFile
 * replaces the whole file, so the exchange data must be written first when both share a name.
 * Expected texts here are UTF-8, so files holding Cyrillic in Windows-1251 are compared through
 * Cp1251FileText and plain ASCII ones through FileBytes.
 */
#include "host/files/DataFiles.h"

#include "engine/CalcState.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnicodeBytes.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

// Shared by the tests, so values carry over from one to the next: a test has to set or reset
// whatever it relies on.
TCalcState state;

// Sets the eight inputs a data file carries and nothing else; the subject and the results keep
// what an earlier step left. The values must stay in step with ExampleInputs, which is their exact
// text in the file.
void SetExampleInputs() {
  state.reP1 = 7.5;
  state.reW1 = 1450;
  state.inBeltType = 1;
  state.inRollersInside = 1;
  state.inRollerOutside = 0;
  state.reKd = 1.4;
  state.reU = 2.5;
  state.inZ1 = 18;
}

// Compared byte for byte, so key order, CR LF endings and number format all count: real values
// carry three decimals with a point (7.5 becomes 7.500), integers carry none.
const std::string ExampleInputs =
    "[IniData]\r\nreP1=7.500\r\nreW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\ninRollerOutside=0\r\n"
    "reKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n";

// Adds the results to the inputs of SetExampleInputs; ExampleExchange needs both calls. Some
// values have fewer than three decimals on purpose, so padding shows: 1005.31 is written as
// 1005.310.
void SetExampleVariant() {
  state.strBeltSign = "ОСТ 38 05114-76";
  state.reM = 4;
  state.reP = 12.566;
  state.inZp = 80;
  state.inZ0 = 9;
  state.reAlfa = 152.25;
  state.reV = 6.834;
  state.reF0 = 120;
  state.reFt = 1097.5;
  state.reFn = 1523.123;
  state.inZ2 = 45;
  state.reD1 = 72;
  state.reD2 = 180;
  state.reDa1 = 71.2;
  state.reDa2 = 179.2;
  state.reDf1 = 66.4;
  state.reDf2 = 174.4;
  state.reA = 297.611;
  state.reLp = 1005.31;
  state.reB = 25;
  state.reB0 = 32;
  state.reSH = 2.4;
  state.reGAMMA = -0.25;
}

// Unlike the data file, the keys here drop the type prefix (P1 for reP1) and the belt type is
// written as its name, not its number: inBeltType 1 gives трапецеидальный.
const std::string ExampleExchange =
    "[CalcData]\r\nP1=7.500\r\nW1=1450.000\r\nU=2.500\r\nBeltType=трапецеидальный\r\nRollersInside=1\r\n"
    "RollerOutside=0\r\nKd=1.400\r\nBeltSign=ОСТ 38 05114-76\r\nM=4.000\r\nP=12.566\r\nZp=80\r\nZ0=9\r\n"
    "Alfa=152.250\r\nV=6.834\r\nF0=120.000\r\nFt=1097.500\r\nFn=1523.123\r\nZ1=18\r\nZ2=45\r\nD1=72.000\r\n"
    "D2=180.000\r\nDa1=71.200\r\nDa2=179.200\r\nDf1=66.400\r\nDf2=174.400\r\nA=297.611\r\nLp=1005.310\r\n"
    "B=25.000\r\nB0=32.000\r\nSh=2.400\r\nGamma=-0.250\r\n";

// CR LF, a lone LF and a lone CR each end a line, and a final line break starts no further line. A
// line over 2047 characters is cut at a blank, which is dropped, or at 2047 when no blank helps:
// 5000 letters give pieces of 2047, 2047 and 906. A blank at the very start is no place to cut,
// since the piece before it would be empty.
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
  // Comparing inside EXPECT_TRUE and showing only the first 20 characters keeps lines of thousands
  // of characters out of a failure message.
  for (const auto& c : cases) EXPECT_TRUE(SubjectLines(c.text) == c.lines) << c.text.substr(0, 20);
}

TEST(DataFile, WritesSubjectThenInputsAndReadsThemBack) {
  TTempFolder folder;
  const std::string name = folder.File("drive.toothedbelt_dat");
  SetExampleInputs();
  WriteDataFile(state, name, "Привод конвейера\r\n  второй = строка\r\n");
  EXPECT_EQ(Cp1251FileText(name), "[SubjectCalc]\r\nS1=Привод конвейера\r\nS2=  второй = строка\r\n" + ExampleInputs);

  // Inputs and subject are changed before the read, so the values checked below must come from the
  // file.
  state.ResetInputs();
  state.strSubjectCalc = "old";
  ReadDataFile(state, name);
  EXPECT_EQ(state.strSubjectCalc, "Привод конвейера\r\nвторой = строка\r\n");  // leading blanks go, as in any value
  EXPECT_EQ(state.reP1, 7.5);
  EXPECT_EQ(state.reW1, 1450);
  EXPECT_EQ(state.inBeltType, 1);
  EXPECT_EQ(state.inRollersInside, 1);
  EXPECT_EQ(state.inRollerOutside, 0);
  EXPECT_EQ(state.reKd, 1.4);
  EXPECT_EQ(state.reU, 2.5);
  EXPECT_EQ(state.inZ1, 18);
}

// An empty subject leaves out the [SubjectCalc] heading as well, so the file is the inputs alone.
// Reading such a file must clear the old subject, not keep it.
TEST(DataFile, EmptySubjectWritesNoSectionAndReadsEmpty) {
  TTempFolder folder;
  const std::string name = folder.File("a.toothedbelt_dat");
  SetExampleInputs();
  WriteDataFile(state, name, "");
  EXPECT_EQ(FileBytes(name), ExampleInputs);
  state.strSubjectCalc = "old";
  ReadDataFile(state, name);
  EXPECT_EQ(state.strSubjectCalc, "");
}

// The library's keys take their new values where they stand; the subject's lines that the new text
// no longer has go; a host's own key, a blank line and a comment before the next section stay.
TEST(DataFile, SavingOverAnOldFileLeavesNoStaleSubjectLines) {
  TTempFolder folder;
  const std::string name = folder.File("old.toothedbelt_dat");
  // The library's missing keys are expected right after extra=1, ahead of the blank line and the
  // comment. S3, S4 and s5 are stale subject lines whatever the case of the letter; Sketch also
  // starts with S but has no number after it, so it counts as the host's.
  PutFile(name, "[IniData]\r\nreP1=99.000\r\nextra=1\r\n\r\n; the host's note\r\n[SubjectCalc]\r\nS1=a\r\n"
                "S2=b\r\nS3=c\r\nS4=d\r\ns5=e\r\nSketch=kept\r\n");
  SetExampleInputs();
  WriteDataFile(state, name, "new 1\r\nnew 2");
  EXPECT_EQ(FileBytes(name),
            "[IniData]\r\nreP1=7.500\r\nextra=1\r\nreW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\n"
            "inRollerOutside=0\r\nreKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n\r\n; the host's note\r\n"
            "[SubjectCalc]\r\nS1=new 1\r\nS2=new 2\r\nSketch=kept\r\n");
  ReadDataFile(state, name);
  // Reading takes every entry of the section as a subject line, whatever its key, so the host's
  // Sketch value comes back as a third line.
  EXPECT_EQ(state.strSubjectCalc, "new 1\r\nnew 2\r\nkept\r\n");

  // Saved again without a subject: its lines go, the host's key keeps the section.
  WriteDataFile(state, name, "");
  EXPECT_TRUE(FileBytes(name).ends_with("; the host's note\r\n[SubjectCalc]\r\nSketch=kept\r\n")) << FileBytes(name);
  // With no foreign key to hold it, a section whose only entry was S1 goes together with its
  // heading.
  PutFile(name, "[SubjectCalc]\r\nS1=a\r\n[IniData]\r\nreP1=1.000\r\n");
  WriteDataFile(state, name, "");
  EXPECT_EQ(FileBytes(name), ExampleInputs);
}

TEST(DataFile, LongSubjectLineComesBackWrappedWithEveryWord) {
  TTempFolder folder;
  const std::string name = folder.File("long.toothedbelt_dat");
  // Each added word carries the byte length reached so far, so no two are alike and a lost or
  // swapped piece would show in the comparison. The loop counts characters, not bytes, as Cyrillic
  // letters take two bytes in UTF-8.
  std::string line = "Ременная";
  while (Utf8Length(line) < 4500) line += " передача " + std::to_string(line.size()) + ";";
  WriteDataFile(state, name, line + "\r\nвторая");
  ReadDataFile(state, name);
  std::vector<std::string> lines = SubjectLines(state.strSubjectCalc);
  // Just over 4500 characters do not fit two pieces of 2047 (4094) but fit three, and the second
  // line makes four.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "вторая");
  // Wrapping drops the one blank it cuts at, so joining the three pieces with single blanks must
  // give the original line exactly.
  std::string joined = lines[0];
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_LE(Utf8Length(lines[i]), TProfileFile::MaxValueLength);
    joined += " " + lines[i];
  }
  EXPECT_TRUE(joined == line) << "the wrapped line lost or changed characters";
}

// The order in the file decides, not the numbers in the keys: S2 stands first and is read first.
// The section name matches in any case, and a pair of double or single quotes around a value is
// removed.
TEST(DataFile, ReadsSubjectKeysInFileOrderWithoutQuotes) {
  TTempFolder folder;
  const std::string name = folder.File("order.toothedbelt_dat");
  PutFile(name, "[subjectcalc]\r\nS2=\"second\"\r\nS1=  'first'\r\nNote=third\r\n");
  ReadDataFile(state, name);
  EXPECT_EQ(state.strSubjectCalc, "second\r\nfirst\r\nthird\r\n");
}

// An absent key and an unreadable value differ for real numbers: without reP1 the result is 1.0,
// but reP1=1,5 gives 0, not 1 or 1.5. The belt type and roller inputs fall back to 1, 0 and 0 when
// the text is no integer or is out of range. For inZ1 an absent key gives 1, while abc, 70000 and
// -1 give 0; a -1 wrapped to sixteen bits would have shown as 65535.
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
    // The case without inputs still puts reP1=5 under another heading, so a reader that ignored
    // sections would return 5 instead of 1.0.
    PutFile(name, c.inputs.empty() ? std::string("[Other]\r\nreP1=5\r\n") : "[IniData]\r\n" + c.inputs);
    state.ResetInputs();
    ReadDataFile(state, name);
    EXPECT_EQ(state.reP1, c.p1) << c.what;
    EXPECT_EQ(state.reW1, c.w1) << c.what;
    EXPECT_EQ(state.inBeltType, c.beltType) << c.what;
    EXPECT_EQ(state.inRollersInside, c.inside) << c.what;
    EXPECT_EQ(state.inRollerOutside, c.outside) << c.what;
    EXPECT_EQ(state.reKd, c.kd) << c.what;
    EXPECT_EQ(state.reU, c.u) << c.what;
    EXPECT_EQ(state.inZ1, c.z1) << c.what;
  }
}

// A file that does not exist is no error for the reader: it returns normally with the defaults and
// an empty subject.
TEST(DataFile, MissingFileReadsAsDefaultsAndKeepsResults) {
  TTempFolder folder;
  // reA stands for the calculated results, which neither ResetInputs nor reading a data file may
  // touch.
  state.reA = 297.611;
  state.strSubjectCalc = "old";
  state.ResetInputs();
  ReadDataFile(state, folder.File("missing.toothedbelt_dat"));
  EXPECT_EQ(state.strSubjectCalc, "");
  EXPECT_EQ(state.reP1, 1.0);
  EXPECT_EQ(state.reU, 1.0);
  EXPECT_EQ(state.inZ1, 1);
  EXPECT_EQ(state.reA, 297.611);
}

TEST(ExchangeFile, ReplacesOldFileWithExchangeDataThenInputsFollow) {
  TTempFolder folder;
  const std::string name = folder.File("toothedbelt.tas");
  // The old [Host] section is expected to vanish too: the exchange write keeps nothing of the
  // earlier file, whereas a data file save would have kept it.
  PutFile(name, "[IniData]\r\nreP1=1.000\r\n[SubjectCalc]\r\nS1=a\r\nS2=b\r\n[Host]\r\nx=1\r\n");
  SetExampleInputs();
  SetExampleVariant();
  WriteExchangeFile(state, name);
  EXPECT_EQ(Cp1251FileText(name), ExampleExchange);

  // The second write must add its sections behind [CalcData] and leave that section as it is.
  WriteDataFile(state, name, "Привод");
  EXPECT_EQ(Cp1251FileText(name), ExampleExchange + "[SubjectCalc]\r\nS1=Привод\r\n" + ExampleInputs);

  state.ResetInputs();
  ReadDataFile(state, name);
  EXPECT_EQ(state.strSubjectCalc, "Привод\r\n");
  EXPECT_EQ(state.reP1, 7.5);
  EXPECT_EQ(state.inZ1, 18);
}

TEST(ExchangeFile, WithASubjectTheDataSectionsFollowInTheSameWrite) {
  TTempFolder folder;
  const std::string name = folder.File("toothedbelt.tas");
  PutFile(name, "[Host]\r\nx=1\r\n");
  SetExampleInputs();
  SetExampleVariant();
  WriteExchangeFile(state, name, "Привод\r\nвторая");
  EXPECT_EQ(Cp1251FileText(name), ExampleExchange + "[SubjectCalc]\r\nS1=Привод\r\nS2=вторая\r\n" + ExampleInputs);
  // Passing an empty subject is not the same as passing none: the inputs are still written and
  // only [SubjectCalc] is left out, while the call with two arguments writes [CalcData] alone.
  WriteExchangeFile(state, name, "");
  EXPECT_EQ(Cp1251FileText(name), ExampleExchange + ExampleInputs);
}

// Values whose fixed-point text does not fit the 255 characters of the number scratch text are
// written in a form that reads back as the same value; the others keep their fixed-point text.
TEST(DataFile, EveryFiniteNumberReadsBackAsTheSameValue) {
  // The boundary lies between 1e250 and 2e250. The double nearest 1e250 is slightly below it, so
  // it prints 250 digits, and with .000 that makes 254 characters, which fit. 2e250 needs 251
  // digits and reaches 255, where a full text can no longer be told from a cut one, so the
  // exponent form is used.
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
    state.reKd = c.value;
    WriteDataFile(state, name, "");
    // Read as a string to see which form the file holds; the numeric read below checks only the
    // value.
    const std::string written = TProfileFile::Load(name).ReadString("IniData", "reKd", "");
    if (c.text) EXPECT_EQ(written, c.text);
    else EXPECT_TRUE(written.size() == 254 && written.starts_with("9999999999999999210") && written.ends_with(".000"))
        << written;
    // Cleared so that the exact comparison after the read cannot pass on the value set above.
    state.reKd = 0;
    ReadDataFile(state, name);
    EXPECT_EQ(state.reKd, c.value);
  }
}

// The exchange file names the profile as the run shows it, translated; a name a Unicode dictionary
// gave with a letter Windows-1251 has not is written as built in instead of with a '?'.
TEST(ExchangeFile, ATranslatedProfileNameTheCodePageCannotHoldIsWrittenAsBuiltIn) {
  // The first translation fits Windows-1251 and must be used; the second contains ö, which that
  // code page lacks, so the built-in Russian name is expected.
  TTempFolder folder;
  const std::string dictionary = folder.File("KeltPlus.Dic");
  const std::u8string_view utf8 = u8"\"трапецеидальный\"=\"trapezoidal\"\r\n\"полукруглый\"=\"halbkreisförmig\"\r\n";
  // The three leading bytes are the UTF-8 mark, which tells the loader how to decode the
  // dictionary.
  PutFile(dictionary, "\xEF\xBB\xBF" + std::string(utf8.begin(), utf8.end()));
  LoadDictionary(dictionary);
  // A state of its own, because its name table is overwritten with translations and the shared
  // state must keep the built-in names.
  TCalcState translated;
  for (std::string& name : translated.strBeltTypeNames) name = Translate(name);   // as at attach
  const std::string name = folder.File("x.tas");
  for (const auto& [profile, written] : {std::pair{1, "trapezoidal"}, {2, "полукруглый"}}) {
    translated.inBeltType = static_cast<std::uint8_t>(profile);
    WriteExchangeFile(translated, name);
    EXPECT_EQ(TProfileFile::Load(name).ReadString("CalcData", "BeltType", "<none>"), written);
  }
  // The loaded dictionary belongs to no object of this test, so it has to be released here or
  // later translations would still use it.
  FreeDictionary();
}

TEST(ExchangeFile, ProfileOutsideTheTableWritesAnEmptyName) {
  TTempFolder folder;
  const std::string name = folder.File("x.tas");
  state.inBeltType = 7;
  WriteExchangeFile(state, name);
  EXPECT_EQ(TProfileFile::Load(name).ReadString("CalcData", "BeltType", "<none>"), "");
}

// Saving over a Unicode data file: another program's sections, with characters far beyond
// Windows-1251 (CJK, Greek, a character of two UTF-16 units, a line ending in LF alone), come back
// byte for byte in the file's own encoding and mark; the library's own sections read back right.
TEST(DataFile, SavingOverAUnicodeFileKeepsOtherSectionsByteForByte) {
  // The library's old sections stand between two foreign ones, so text both before and after the
  // replaced part must survive. The new subject has one line more than the old, which also shifts
  // everything behind it.
  const std::u16string host = u"[Host]\r\nName=日本 Ωμέγα \U0001F600 Привод\r\n; 注释\r\n",
                       oldData = u"[SubjectCalc]\r\nS1=старый\r\n[IniData]\r\nreP1=1.000\r\n",
                       other = u"[Другой]\r\nk=中文\n",
                       newData = u"[SubjectCalc]\r\nS1=Привод ленты\r\nS2=Ёлка\r\n[IniData]\r\nreP1=7.500\r\n"
                                 u"reW1=1450.000\r\ninBeltType=1\r\ninRollersInside=1\r\ninRollerOutside=0\r\n"
                                 u"reKd=1.400\r\nreU=2.500\r\ninZ1=18\r\n";
  // The same texts once more as UTF-8 literals; a change to one set has to be made in the other.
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
    state.ResetInputs();
    // Reading first proves that the old content is decoded in this encoding before the save has
    // rewritten it.
    ReadDataFile(state, path);
    EXPECT_EQ(state.strSubjectCalc, "старый\r\n");
    SetExampleInputs();
    WriteDataFile(state, path, "Привод ленты\r\nЁлка");
    EXPECT_EQ(FileBytes(path), c.after);
    state.ResetInputs();
    ReadDataFile(state, path);
    EXPECT_EQ(state.strSubjectCalc, "Привод ленты\r\nЁлка\r\n");
    EXPECT_EQ(state.reP1, 7.5);
    EXPECT_EQ(state.inZ1, 18);
    // The foreign value reads with every character.
    EXPECT_EQ(TProfileFile::Load(path).ReadString("host", "name", ""), "日本 Ωμέγα \U0001F600 Привод");
  }
}

// A save whose file the reader would refuse (larger than it takes) is not written, and the
// message names the file and the limit.
TEST(DataFile, SaveLargerThanTheReaderTakesIsRefusedWholeNamingTheLimit) {
  TTempFolder folder;
  const std::string path = folder.File("large.toothedbelt_dat");
  // Another program's lines up to just below the limit: the library's sections push it over.
  const std::string old = "[Host]\r\n" + std::string((8u << 20) - 100 - 8, 'x') + "\r\n";
  // The heading takes 8 bytes and the last line break 2, which leaves this file 98 bytes under 8
  // MB. The library's sections need 148 (26 for the subject, 122 for the inputs), so the result
  // would be 50 bytes too large.
  PutFile(path, old);
  SetExampleInputs();
  try {
    WriteDataFile(state, path, "Привод");
    ADD_FAILURE() << "written";
  } catch (const TProfileWriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to write to " + path + ": it would be larger than 8 MB, more than can be read back");
  }
  // The refusal must come before the target is touched: the old bytes are all still there.
  EXPECT_EQ(FileBytes(path), old);
  // Just at the limit ("[SubjectCalc]" CR LF and "S1=Привод" CR LF are 26 bytes), it is written and reads back.
  const std::string fits = "[Host]\r\n" + std::string((8u << 20) - 8 - 2 - 26 - ExampleInputs.size(), 'x') + "\r\n";
  PutFile(path, fits);
  WriteDataFile(state, path, "Привод");
  // The limit itself is allowed: exactly 8 MB is written and read back.
  EXPECT_EQ(FileBytes(path).size(), 8u << 20);
  state.ResetInputs();
  ReadDataFile(state, path);
  EXPECT_EQ(state.strSubjectCalc, "Привод\r\n");
  EXPECT_EQ(state.inZ1, 18);
}

// The longest subject the memo takes, in its most expensive shape (every character a line break,
// so every line an entry), saved into a UTF-16 file: written, and read back line for line.
TEST(DataFile, TheLongestSubjectTheMemoTakesFitsEveryEncoding) {
  TTempFolder folder;
  const std::string path = folder.File("subject.toothedbelt_dat");
  // A file holding only the UTF-16 little-endian mark; saving keeps a file's encoding, so every
  // character below costs at least two bytes.
  PutFile(path, "\xFF\xFE");
  SetExampleInputs();
  const std::string subject(SubjectMaxLength, '\n');
  WriteDataFile(state, path, subject);
  state.ResetInputs();
  ReadDataFile(state, path);
  std::string expected;
  // As many line breaks come back as went in, since a final break starts no extra line.
  for (int i = 0; i < SubjectMaxLength; ++i) expected += "\r\n";
  EXPECT_EQ(state.strSubjectCalc, expected);
  EXPECT_EQ(state.inZ1, 18);
  // Lines of 2047 characters without a blank, the longest a value carries, as well.
  PutFile(path, "\xFF\xFE");
  // ж takes two bytes in UTF-8, so a string cannot be filled with it directly; it is filled with x
  // and converted.
  const std::string zhs = ReplaceAll(std::string(SubjectMaxLength, 'x'), "x", "ж");
  WriteDataFile(state, path, zhs);
  ReadDataFile(state, path);
  // Without blanks the text is cut at the length limit and the reader ends each piece with CR LF,
  // so removing those must give back the original.
  EXPECT_EQ(ReplaceAll(state.strSubjectCalc, "\r\n", ""), zhs);
}

TEST(Files, WriteFailureThrowsAndLeavesTheOldFile) {
  TTempFolder folder;
  // The parent folder does not exist, and neither writer may create it or fail silently.
  const std::string missing = folder.File("no folder") + "/x.tas";
  EXPECT_THROW(WriteExchangeFile(state, missing), TProfileWriteError);
  EXPECT_THROW(WriteDataFile(state, missing, "a"), TProfileWriteError);
  try {
    WriteDataFile(state, folder.Dir().string(), "a");
    ADD_FAILURE() << "a folder was written as a file";
  } catch (const TProfileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder.Dir().string());
  }
}

// Under such a locale the C number functions use a comma: 7.5 would be written as 7,500, and
// reading 7.500 would stop at the point and give 7.
TEST(Files, NumbersKeepThePointUnderACommaLocale) {
  // Locale names differ between systems, so POSIX and Windows spellings are tried in turn until
  // one really has a decimal comma.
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
  WriteDataFile(state, name, "");
  state.ResetInputs();
  ReadDataFile(state, name);
  // The locale applies to the whole process, so it is set back before the checks, once both the
  // write and the read have run under it.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(FileBytes(name), ExampleInputs);
  EXPECT_EQ(state.reP1, 7.5);
  EXPECT_EQ(state.reKd, 1.4);
}

}  // namespace
