/*
 * Drives TDbf over small dBase files built in memory and written to a temporary folder, checking
 * cursor movement, number conversion and the errors given for damaged files. BuildDbf makes the
 * bytes, the fixture's Open writes them to t.dbf and hands back an opened table, and the tests
 * then read cells through FieldByName. The damaged files start from one sound sample, in which
 * PutWord or a string edit alters a few bytes before the table is opened. Faults arrive as
 * TDbfError, either from opening or from reading a cell, so both steps run inside the same try
 * block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Dbf.h"
#include "tests/support/TableFolder.h"

namespace {

// Two numeric fields A (width 5) and Bb (width 6), three rows, the middle one deleted.
std::string SampleTable() {
  // A record takes 12 bytes: the deletion flag, 5 for A and 6 for Bb. The header takes 32 + 2 * 32
  // + 1 = 97, so the rows start at offsets 97, 109 and 121. The edits further down rely on these
  // positions.
  const std::vector<TDbfFieldDef> fields = {{"A", 'N', 5, 1}, {"Bb", 'N', 6, 0}};
  return BuildDbf(fields, {{{"1.5", "10"}}, {{"2.5", "20"}, true}, {{"-3.0", "  "}}});
}

// Overwrites count bytes with value, low byte first, as dBase headers store their integers: 5000 =
// 0x1388 becomes 88 13. The string is not extended, so at + count must lie within it.
void PutWord(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// GoogleTest builds a new fixture for each test, so tests share no folder; within one test a
// further Open overwrites t.dbf.
class DbfTest : public ::testing::Test {
 protected:
  TTableFolder folder;
  TDbf Open(const std::string& bytes) {
    folder.WriteBytes("t.dbf", bytes);
    TDbf dbf;
    dbf.SetTableName(folder.File("t.dbf"));
    dbf.Open();
    return dbf;
  }
};

// The deleted middle row must be passed over in both directions: Next goes from 1.5 to -3.0 and
// Prior goes back, with 2.5 never seen.
TEST_F(DbfTest, WalksRowsWithDeletedOnesHidden) {
  TDbf dbf = Open(SampleTable());
  EXPECT_EQ(dbf.RecordCount(), 2u);
  EXPECT_FALSE(dbf.Eof());
  EXPECT_DOUBLE_EQ(dbf.FieldByName("a").AsFloat(), 1.5);
  EXPECT_EQ(dbf.FieldByName("BB").AsInteger(), 10);
  dbf.Next();
  EXPECT_DOUBLE_EQ(dbf.FieldByName("A").AsFloat(), -3.0);
  EXPECT_DOUBLE_EQ(dbf.FieldByName("Bb").AsFloat(), 0);   // blank cell: no value
  EXPECT_FALSE(dbf.Eof());
  dbf.Next();   // on the last row: end flag, row stays
  EXPECT_TRUE(dbf.Eof());
  EXPECT_DOUBLE_EQ(dbf.FieldByName("A").AsFloat(), -3.0);
  // Prior both clears the end flag and moves a row, since the failed Next had left the cursor on
  // the last one.
  dbf.Prior();
  EXPECT_FALSE(dbf.Eof());
  EXPECT_DOUBLE_EQ(dbf.FieldByName("A").AsFloat(), 1.5);
  dbf.Last();
  EXPECT_DOUBLE_EQ(dbf.FieldByName("A").AsFloat(), -3.0);
  dbf.First();
  EXPECT_DOUBLE_EQ(dbf.FieldByName("A").AsFloat(), 1.5);
  dbf.Close();
  EXPECT_FALSE(dbf.Active());
  EXPECT_THROW(dbf.First(), TDbfError);
}

TEST_F(DbfTest, EmptyTableIsAtItsEnd) {
  TDbf dbf = Open(BuildDbf({{"A", 'N', 5, 0}}, {}));
  EXPECT_TRUE(dbf.Eof());
  // Last has no row to go to, so the end flag must stay set.
  dbf.Last();
  EXPECT_TRUE(dbf.Eof());
}

// Halves go to the even neighbour: 2.5 gives 2 where rounding away from zero would give 3, and
// -2.5 gives -2. The 2.6 shows that other fractions go to the nearest integer.
TEST_F(DbfTest, IntegersRoundTiesToEven) {
  TDbf dbf = Open(BuildDbf({{"A", 'N', 6, 1}}, {{{"2.5"}}, {{"3.5"}}, {{"-2.5"}}, {{"2.6"}}}));
  std::vector<int> values;
  for (; !dbf.Eof(); dbf.Next()) values.push_back(dbf.FieldByName("A").AsInteger());
  EXPECT_EQ(values, (std::vector<int>{2, 4, -2, 3}));
}

TEST_F(DbfTest, BadFilesAndRequestsNameTheFileAndTheFault) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
    std::function<void(TDbf&)> use;   // what is asked of the opened table
    const char* fault;                // part of the error text; empty: legal
  };
  // The field name is captured by value because the returned lambda runs long after this call has
  // ended.
  const auto read = [](const char* field) { return [=](TDbf& t) { t.FieldByName(field).AsFloat(); }; };
  const std::function<void(TDbf&)> nothing = [](TDbf&) {};
  // Offsets used by the edits: 4 record count, 8 header length, 10 record length, 32 and 64 the
  // two descriptors with the type letter 11 bytes in, 96 the terminator. Cell replacements keep
  // the width of 5, so the bytes behind them do not shift.
  const Case cases[] = {
      {"shorter than a header", [](std::string& b) { b.resize(20); }, nothing, "shorter than a dBase header"},
      {"header length below 32", [](std::string& b) { PutWord(b, 8, 20, 2); }, nothing, "too small"},
      {"header length beyond the file", [](std::string& b) { PutWord(b, 8, 5000, 2); }, nothing, "beyond the file"},
      {"record length 0", [](std::string& b) { PutWord(b, 10, 0, 2); }, nothing, "record length is 0"},
      {"no field descriptors", [](std::string& b) { b = b.substr(0, 32) + "\x0D\x1A"; PutWord(b, 8, 33, 2);
         // The rows were cut away with the descriptors, so the count drops to 0 to agree with what
         // is left.
         PutWord(b, 4, 0, 4); }, nothing, "no fields"},
      {"no terminator", [](std::string& b) { b[32 + 64] = ' '; }, nothing, "no 0x0D terminator"},
      {"name without its zero", [](std::string& b) { b.replace(32, 11, "ABCDEFGHIJK"); }, nothing,
       "has no terminating zero"},
      {"fields longer than the record", [](std::string& b) { PutWord(b, 10, 8, 2); }, nothing,
       "runs past the end of the record"},
      {"record count beyond the data", [](std::string& b) { PutWord(b, 4, 4, 4); }, nothing, "does not fit"},
      {"record count with its top bit", [](std::string& b) { PutWord(b, 4, 0x80000003u, 4); }, nothing,
       "is not valid"},
      {"unknown field type", [](std::string& b) { b[32 + 11] = 'X'; }, nothing, "unknown type"},
      {"data cut off", [](std::string& b) { b.resize(b.size() - 5); }, nothing, "does not fit"},
      {"cell of asterisks", [](std::string& b) { b.replace(b.find("  1.5"), 5, "*****"); }, read("A"),
       "not a number"},
      {"cell of letters", [](std::string& b) { b.replace(b.find("  1.5"), 5, "  inf"); }, read("A"),
       "not a number"},
      {"cell of two signs", [](std::string& b) { b.replace(b.find("  1.5"), 5, "  +-6"); }, read("A"),
       "holds '  +-6', which is not a number"},
      {"cell of two plus signs", [](std::string& b) { b.replace(b.find("  1.5"), 5, "  ++6"); }, read("A"),
       "not a number"},
      {"cell with one plus sign", [](std::string& b) { b.replace(b.find("  1.5"), 5, "  +.5"); },
       [](TDbf& t) { EXPECT_DOUBLE_EQ(t.FieldByName("A").AsFloat(), 0.5); }, ""},
      {"cell with an exponent", [](std::string& b) { b.replace(b.find("  1.5"), 5, "15e-1"); },
       [](TDbf& t) { EXPECT_DOUBLE_EQ(t.FieldByName("A").AsFloat(), 1.5); }, ""},
      {"cell of a hexadecimal number", [](std::string& b) { b.replace(b.find("  1.5"), 5, " 0x10"); }, read("A"),
       "not a number"},
      {"a blank cell", [](std::string& b) { b.replace(b.find("  1.5"), 5, "     "); },
       [](TDbf& t) { EXPECT_TRUE(t.FieldByName("A").IsBlank()); EXPECT_FALSE(t.FieldByName("Bb").IsBlank()); }, ""},
      // A header counting fewer records than the file holds would hide the rows behind: 1 counted of 3.
      {"record count below the records", [](std::string& b) { PutWord(b, 4, 1, 4); }, nothing,
       "record count 1 is smaller than the number of records in the file (3)"},
      {"record count below the records, no end mark", [](std::string& b) { PutWord(b, 4, 2, 4); b.pop_back(); }, nothing,
       "record count 2 is smaller than the number of records in the file (3)"},
      {"missing column", [](std::string&) {}, read("C"), "field C not found"},
      {"text field read as a number", [](std::string& b) { b[32 + 11] = 'C'; }, read("A"), "is not numeric"},
      {"record longer than its fields",
       [](std::string& b) {   // three bytes of padding behind every record
         const std::size_t header = 32 + 2 * 32 + 1, record = 12;
         std::string out = b.substr(0, header);
         // Copies all three stored records, the deleted one included, so the record count in the
         // header stays true.
         for (std::size_t i = 0; i < 3; ++i) out += b.substr(header + i * record, record) + "pad";
         b = out + "\x1A";
         // With a length of 15 the third row starts at 97 + 2 * 15 = 127; a reader stepping by the
         // field widths alone would look at 121 and miss -3.0.
         PutWord(b, 10, record + 3, 2);
       },
       [](TDbf& t) { t.Next(); EXPECT_DOUBLE_EQ(t.FieldByName("A").AsFloat(), -3.0); }, ""},
      {"no end mark", [](std::string& b) { b.pop_back(); }, read("A"), ""},
      // 32 + 2 * 32 + 1 = 97 for two fields. Room behind the terminator, as dBase IV and FoxPro
      // leave it, is passed over: the records start where the header length says.
      {"header padded by a descriptor behind its terminator",
       [](std::string& b) { b.insert(97, 32, '\0'); PutWord(b, 8, 129, 2); },
       [](TDbf& t) { EXPECT_DOUBLE_EQ(t.FieldByName("A").AsFloat(), 1.5); t.Next();
                     EXPECT_DOUBLE_EQ(t.FieldByName("A").AsFloat(), -3.0); }, ""},
      {"header padded by 263 bytes, as FoxPro does", [](std::string& b) { b.insert(97, 263, '\0'); PutWord(b, 8, 360, 2); },
       [](TDbf& t) { EXPECT_EQ(t.FieldByName("Bb").AsInteger(), 10); EXPECT_EQ(t.RecordCount(), 2u); }, ""},
      {"header length shorter than its descriptors", [](std::string& b) { PutWord(b, 8, 65, 2); }, nothing,
       "header length 65 is shorter than the 2 field descriptors and their terminator (97)"},
      {"header length one byte short", [](std::string& b) { PutWord(b, 8, 96, 2); }, nothing,
       "header length 96 is shorter than the 2 field descriptors and their terminator (97)"},
      {"duplicate field name", [](std::string& b) { b.replace(64, 2, std::string("a\0", 2)); }, nothing,
       "field a is defined twice"},
      {"control characters in a name and a type", [](std::string& b) { b[33] = '\x1B'; b[32 + 11] = '\x01'; },
       nothing, "field A\\x1B has the unknown type '\\x01'"},
  };
  // Each case spoils its own fresh sample, so no damage carries over to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = SampleTable();
    c.spoil(bytes);
    try {
      TDbf dbf = Open(bytes);
      c.use(dbf);
      // Reached only when nothing was thrown, which is right just for the cases with an empty
      // fault.
      EXPECT_STREQ(c.fault, "") << "no error";
    } catch (const TDbfError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("t.dbf: "), std::string::npos) << text;
      // A legal case that throws must fail here, because searching for an empty string always
      // succeeds and the next check would let it through.
      EXPECT_NE(std::string(c.fault), "") << text;
      EXPECT_NE(text.find(c.fault), std::string::npos) << text;
      // Control bytes taken from a damaged file must appear escaped in the message, not raw. The
      // unsigned parameter keeps bytes above 127 from turning negative and being counted as below
      // 32.
      EXPECT_EQ(std::count_if(text.begin(), text.end(), [](unsigned char ch) { return ch < 32 || ch == 127; }), 0)
          << text;
    }
  }
}

// Sets the name by hand because the fixture's Open would create the file first. After the failed
// opening the table must still be inactive.
TEST_F(DbfTest, MissingFileCannotOpen) {
  TDbf dbf;
  dbf.SetTableName(folder.File("none.dbf"));
  EXPECT_THROW(dbf.Open(), TDbfError);
  EXPECT_FALSE(dbf.Active());
}

}  // namespace
