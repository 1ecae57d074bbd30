// The one table of a variant's fields: each shape of each field named once, and the chosen variant
// stored into the state's globals the report and the exchange file read.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/BeltSession.h"
#include "engine/CalcState.h"
#include "engine/VariantFields.h"

namespace {

TEST(VariantFields, EachNameMemberSlotAndGlobalOnce) {
  std::set<std::string> names, titles;
  std::set<int> slots;
  std::set<const void*> globals;
  int counts = 0, floats = 0;
  for (const TVariantField& f : VariantFields) {
    SCOPED_TRACE(f.Name);
    EXPECT_TRUE(names.insert(f.Name).second);
    EXPECT_TRUE(titles.insert(f.Title).second);
    EXPECT_NE((f.Count == nullptr), (f.Value == nullptr)) << "a count or a float";
    EXPECT_EQ(f.IsCount(), f.StateCount != nullptr);
    EXPECT_EQ(f.IsCount(), f.StateValue == nullptr);
    EXPECT_TRUE(globals.insert(f.IsCount() ? static_cast<const void*>(f.StateCount) : f.StateValue).second);
    if (f.Slot != TVariantField::NoSlot) {
      EXPECT_TRUE(slots.insert(f.Slot).second);
    }
    EXPECT_EQ(f.Column != nullptr, f.ColumnWidth > 0) << "a shown column has a width";
    EXPECT_EQ(f.Decimals, f.IsCount() ? 0 : 3);
    ++(f.IsCount() ? counts : floats);
  }
  // Every member of the record is in the table: two tooth counts and the width flag, nineteen floats,
  // nothing else (the flag, behind the floats, is padded to their alignment).
  EXPECT_EQ(counts, 3);
  EXPECT_EQ(floats, 19);
  EXPECT_EQ(sizeof(TBeltVariant), 2 * sizeof(int) + 19 * sizeof(double) + sizeof(double));
  EXPECT_EQ(slots.size(), 20u) << "only ZP, the candidate itself, and BEYOND, from the width series, have no result slot";
}

// The variant table's columns: the four the table has always shown, then the fitter's six, in this order.
TEST(VariantFields, ShownColumnsInTheirOrder) {
  std::vector<std::string> shown;
  for (const TVariantField& f : VariantFields)
    if (f.Column) shown.push_back(f.Name);
  EXPECT_EQ(shown, (std::vector<std::string>{"ZP", "A", "L", "B", "SPAN", "FREQ", "DEFL", "FDEF", "FR0", "AEX"}));
}

// Which global each field lands in, written out by hand: the names a quantity has across the files.
TEST(VariantFields, TheChosenVariantLandsInTheStateGlobalsOfItsQuantities) {
  TBeltVariant v;
  int n = 0;
  for (const TVariantField& f : VariantFields) {
    ++n;
    if (f.IsCount()) v.*f.Count = 100 + n;
    else v.*f.Value = n + 0.125;
  }
  StoreChosenVariant("ОСТ", v);
  EXPECT_EQ(strBeltSign, "ОСТ");
  EXPECT_EQ(inZp, 101);
  EXPECT_EQ(inZ0, 102);
  EXPECT_EQ(inBBeyond, 122);   // the 22nd field
  const struct {
    const double& Global;
    double Expected;
  } floats[] = {{reA, 3.125},   {reLp, 4.125},  {reB, 5.125},   {reAlfa, 6.125},  {reV, 7.125},
                {reF0, 8.125},  {reFt, 9.125},  {reFn, 10.125}, {reB0, 11.125},   {reDa1, 12.125},
                {reDa2, 13.125}, {reDf1, 14.125}, {reDf2, 15.125}, {reSpan, 16.125}, {reFreq, 17.125},
                {reDefl, 18.125}, {reFdef, 19.125}, {reFr0, 20.125},  {reAex, 21.125}};
  for (const auto& f : floats) EXPECT_EQ(f.Global, f.Expected);
}

}  // namespace
