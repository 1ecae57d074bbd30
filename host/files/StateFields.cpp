/*
 * Holds the one table that ties each member of the calculation state to its keys, format and
 * limits, and the accessors that read or write a member through its row. The table is built at
 * compile time: Variant fills rows from the variant table, and Entry picks rows by data key for
 * the data file's own order, so a misspelt name in either fails the build. At run time a caller
 * walks StateFields or DataFileFields and passes each row, with a state, to the accessor that
 * suits the row's format.
 */
#include "host/files/StateFields.h"

#include "engine/VariantFields.h"

namespace {

using enum TFieldFormat;

// Compares characters, since equal literals need not share an address. A null key matches nothing,
// not even another null, so rows without a data key are passed over. For "reP1" and "reP" the loop
// stops at '1' against the terminating zero, which differ; for equal keys it stops with both at
// zero.
consteval bool SameKey(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *a == *b; ++a, ++b) {}
  return *a == *b;
}

// A field of the chosen variant, named in the variant table: its state member, exchange key and
// report variable are that table's. A name the table does not hold stops the build.
consteval TStateField Variant(const char* name) {
  // Rows made here leave DataKey null and DataRead at None, so a variant field is not in the data
  // file and Entry cannot find it.
  for (const TVariantField& f : VariantFields) {
    if (!SameKey(f.Name, name)) continue;
    // Each alternative made once: a compiler need not switch a variant's member in a constant expression.
    if (f.IsCount())
      return {.Member = f.StateCount, .Format = Integer, .ExchangeKey = f.ExchangeKey, .ReportVariable = f.ReportVariable};
    return {.Member = f.StateValue, .Format = Fixed, .ExchangeKey = f.ExchangeKey, .ReportVariable = f.ReportVariable};
  }
  // A consteval call that reaches a throw is no constant expression, which is what makes the
  // compiler reject an unknown name.
  throw "the name is not in the table of variant fields";
}

// Row order matters, as walkers of StateFields meet the fields in this sequence. Format must agree
// with the type of Member: Fixed with a double, Text with a string, the others with one of the two
// unsigned integers. Where DataRead is Integer or IntegerEntry, Min and Max need values, since
// both default to 0.
constexpr TStateField Fields[] = {
    {.Member = &TCalcState::reP1, .Format = Fixed, .DataKey = "reP1", .DataRead = TDataRead::Number, .DataDefault = "1.0",
     .ReadLabel = IDS_READ_POWER, .ExchangeKey = "P1", .ReportVariable = "reP1"},
    {.Member = &TCalcState::reW1, .Format = Fixed, .DataKey = "reW1", .DataRead = TDataRead::Number, .DataDefault = "0.0",
     .ReadLabel = IDS_READ_SPEED, .ExchangeKey = "W1", .ReportVariable = "reW1"},
    {.Member = &TCalcState::reW2, .Format = Fixed, .ReportVariable = "reW2"},
    {.Member = &TCalcState::reU, .Format = Fixed, .DataKey = "reU", .DataRead = TDataRead::Number, .DataDefault = "1.0",
     .ReadLabel = IDS_READ_RATIO, .ExchangeKey = "U", .ReportVariable = "reU"},
    {.Member = &TCalcState::inBeltType, .Format = ProfileName, .DataKey = "inBeltType", .DataRead = TDataRead::IntegerEntry,
     .DataDefault = "1", .Min = 1, .Max = 2, .ReadLabel = IDS_READ_BELT_TYPE, .ExchangeKey = "BeltType",
     .ReportVariable = "sTB"},
    {.Member = &TCalcState::inRollersInside, .Format = RollerCount, .DataKey = "inRollersInside",
     .DataRead = TDataRead::IntegerEntry, .DataDefault = "0", .Min = 0, .Max = 2, .ReadLabel = IDS_READ_ROLLERS_INSIDE,
     .ExchangeKey = "RollersInside", .ReportVariable = "inRollersInside"},
    {.Member = &TCalcState::inRollerOutside, .Format = RollerCount, .DataKey = "inRollerOutside",
     .DataRead = TDataRead::IntegerEntry, .DataDefault = "0", .Min = 0, .Max = 1, .ReadLabel = IDS_READ_ROLLER_OUTSIDE,
     .ExchangeKey = "RollerOutside", .ReportVariable = "inRollerOutside"},
    {.Member = &TCalcState::reKd, .Format = Fixed, .DataKey = "reKd", .DataRead = TDataRead::Number, .DataDefault = "1.0",
     .ReadLabel = IDS_READ_DYNAMIC_FACTOR, .ExchangeKey = "Kd", .ReportVariable = "reKd"},
    {.Member = &TCalcState::strBeltSign, .Format = Text, .ExchangeKey = "BeltSign", .ReportVariable = "strBeltSign"},
    {.Member = &TCalcState::reM, .Format = Fixed, .ExchangeKey = "M", .ReportVariable = "reM"},
    {.Member = &TCalcState::reP, .Format = Fixed, .ExchangeKey = "P", .ReportVariable = "reP"},
    Variant("ZP"),
    Variant("Z0"),
    Variant("ALFA"),
    Variant("V"),
    Variant("F0"),
    Variant("FT"),
    Variant("FN"),
    // A tooth count outside 16 bits reads as no number.
    {.Member = &TCalcState::inZ1, .Format = Integer, .DataKey = "inZ1", .DataRead = TDataRead::Integer, .DataDefault = "1",
     .Min = 0, .Max = 0xFFFF, .ReadLabel = IDS_READ_Z1, .ExchangeKey = "Z1", .ReportVariable = "inZ1"},
    {.Member = &TCalcState::inZ2, .Format = Integer, .ExchangeKey = "Z2", .ReportVariable = "inZ2"},
    {.Member = &TCalcState::reD1, .Format = Fixed, .ExchangeKey = "D1", .ReportVariable = "reD1"},
    {.Member = &TCalcState::reD2, .Format = Fixed, .ExchangeKey = "D2", .ReportVariable = "reD2"},
    Variant("DA1"),
    Variant("DA2"),
    Variant("DF1"),
    Variant("DF2"),
    Variant("A"),
    Variant("L"),
    Variant("B"),
    Variant("B0"),
    {.Member = &TCalcState::reSH, .Format = Fixed, .ExchangeKey = "Sh"},
    {.Member = &TCalcState::reGAMMA, .Format = Fixed, .ExchangeKey = "Gamma"},
    // For the fitter: on the report only (no exchange key in the variant table), so the data and
    // exchange files stay as the host reads them.
    Variant("SPAN"),
    Variant("FREQ"),
    Variant("DEFL"),
    Variant("FDEF"),
    Variant("FR0"),
    Variant("AEX"),
};

// A data key the table does not hold stops the build.
consteval const TStateField* Entry(const char* dataKey) {
  // Gives the address of the row itself, not a copy, so a change to a row in the table reaches the
  // data file's list too.
  for (const TStateField& field : Fields)
    if (SameKey(field.DataKey, dataKey)) return &field;
  throw "the data key is not in the table of state fields";
}

// The order differs from the table's: reU comes after reKd here, but before inBeltType there.
constexpr const TStateField* DataFileOrder[] = {Entry("reP1"), Entry("reW1"), Entry("inBeltType"),
                                                Entry("inRollersInside"), Entry("inRollerOutside"), Entry("reKd"),
                                                Entry("reU"), Entry("inZ1")};

}  // namespace

// The span views a static array, so it and pointers to its rows stay valid for the whole run.
std::span<const TStateField> StateFields() { return Fields; }

std::span<const TStateField* const> DataFileFields() { return DataFileOrder; }

double FieldNumber(const TCalcState& state, const TStateField& field) {
  // std::get throws std::bad_variant_access when the row's member is not a double, so check the
  // format before calling.
  return state.*std::get<double TCalcState::*>(field.Member);
}

const std::string& FieldText(const TCalcState& state, const TStateField& field) {
  // Returns the state's own string, not a copy: the reference lives as long as the state, and its
  // address identifies the member.
  return state.*std::get<std::string TCalcState::*>(field.Member);
}

std::int32_t FieldInteger(const TCalcState& state, const TStateField& field) {
  // get_if yields a pointer to the stored member pointer, or null for another type; hence the
  // second star, which unwraps it before it is applied to the state. Both widths are unsigned, so
  // the result lies in 0 to 65535.
  if (const auto* count = std::get_if<std::uint8_t TCalcState::*>(&field.Member)) return state.**count;
  return state.*std::get<std::uint16_t TCalcState::*>(field.Member);
}

void SetFieldNumber(TCalcState& state, const TStateField& field, double value) {
  state.*std::get<double TCalcState::*>(field.Member) = value;
}

void SetFieldInteger(TCalcState& state, const TStateField& field, std::int32_t value) {
  // The cast keeps only the low bits and Min and Max are not consulted, so the range must be
  // checked beforehand: 256 written to an 8-bit member would store 0.
  if (const auto* count = std::get_if<std::uint8_t TCalcState::*>(&field.Member))
    state.**count = static_cast<std::uint8_t>(value);
  else
    state.*std::get<std::uint16_t TCalcState::*>(field.Member) = static_cast<std::uint16_t>(value);
}
