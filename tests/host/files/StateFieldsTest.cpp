// The table of the state's fields holds together: each field once, each name once in its file, the
// data file's order naming exactly its fields, every format and way of reading fitting its member.
// What each writer makes of the table is checked against the expected files and texts themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "host/files/StateFields.h"

namespace {

// Gives a failure message a name for the field: the first of its names that is set. Names may be
// null, and a std::string must not be made from null, hence the check and the closing text.
std::string Describe(const TStateField& field) {
  for (const char* name : {field.ExchangeKey, field.ReportVariable, field.DataKey})
    if (name) return name;
  return "a field named nowhere";
}

TEST(StateFields, EachMemberAndEachNameOfAFileOnce) {
  const auto fields = StateFields();
  std::set<std::string> dataKeys, exchangeKeys, reportVariables;
  std::set<unsigned> labels;
  // A null name passes, as it means the field is not in that file; otherwise insert reports false
  // for a name already seen.
  const auto once = [](std::set<std::string>& seen, const char* name) { return !name || seen.insert(name).second; };
  for (const TStateField& field : fields) {
    SCOPED_TRACE(Describe(field));
    // The field counts itself, so 1 means no other entry points to the same member of the state.
    EXPECT_EQ(std::count_if(fields.begin(), fields.end(), [&field](const auto& f) { return f.Member == field.Member; }),
              1) << "the member is in the table twice";
    EXPECT_TRUE(field.DataKey || field.ExchangeKey || field.ReportVariable) << "the field is in no file";
    EXPECT_TRUE(once(dataKeys, field.DataKey));
    EXPECT_TRUE(once(exchangeKeys, field.ExchangeKey));
    EXPECT_TRUE(once(reportVariables, field.ReportVariable));
    // Only fields of the data file must have a label of their own; for the others it is not looked
    // at.
    EXPECT_TRUE(!field.DataKey || labels.insert(field.ReadLabel).second) << "the read-data label is taken";
  }
}

TEST(StateFields, DataFileOrderNamesEveryFieldOfTheDataFileOnce) {
  const auto order = DataFileFields();
  for (const TStateField& field : StateFields()) {
    SCOPED_TRACE(Describe(field));
    // Compares addresses, so the order has to point at the entries of the StateFields table
    // itself; an equal copy would count as 0. Fields without a data key must not turn up at all.
    EXPECT_EQ(std::count(order.begin(), order.end(), &field), field.DataKey ? 1 : 0);
  }
}

// Fixed goes with double members and Text with strings, in both directions, so an integer member
// may have neither.
TEST(StateFields, FormatAndReadingFitTheMember) {
  for (const TStateField& field : StateFields()) {
    SCOPED_TRACE(Describe(field));
    const bool number = std::holds_alternative<double TCalcState::*>(field.Member);
    const bool text = std::holds_alternative<std::string TCalcState::*>(field.Member);
    EXPECT_EQ(field.Format == TFieldFormat::Fixed, number);
    EXPECT_EQ(field.Format == TFieldFormat::Text, text);
    if (!field.DataKey) {
      EXPECT_EQ(field.DataRead, TDataRead::None);
      continue;
    }
    // ASSERT ends the test here, because std::stoi below cannot take a null default.
    ASSERT_TRUE(field.DataDefault);
    EXPECT_NE(field.ReadLabel, 0u) << "the read-data dialog would show no label";
    EXPECT_FALSE(text) << "the data file holds numbers only";
    EXPECT_EQ(field.DataRead == TDataRead::Number, number);
    if (number) continue;
    EXPECT_NE(field.DataRead, TDataRead::None);
    // The upper limit must fit the member's type, 255 for one byte and 65535 otherwise, or a value
    // accepted from the file would be cut when stored.
    const std::int32_t widest = std::holds_alternative<std::uint8_t TCalcState::*>(field.Member)
                                    ? std::numeric_limits<std::uint8_t>::max()
                                    : std::numeric_limits<std::uint16_t>::max();
    EXPECT_TRUE(field.Min >= 0 && field.Min <= field.Max && field.Max <= widest) << field.Min << ".." << field.Max;
    const std::int32_t def = std::stoi(field.DataDefault);
    EXPECT_TRUE(def >= field.Min && def <= field.Max) << "the default " << def << " reads as something else";
  }
}

}  // namespace
