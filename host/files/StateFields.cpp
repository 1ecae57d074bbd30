#include "host/files/StateFields.h"

namespace {

using enum TFieldFormat;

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
    {.Member = &TCalcState::inZp, .Format = Integer, .ExchangeKey = "Zp", .ReportVariable = "inZp"},
    {.Member = &TCalcState::inZ0, .Format = Integer, .ExchangeKey = "Z0", .ReportVariable = "inZ0"},
    {.Member = &TCalcState::reAlfa, .Format = Fixed, .ExchangeKey = "Alfa", .ReportVariable = "reAlfa"},
    {.Member = &TCalcState::reV, .Format = Fixed, .ExchangeKey = "V", .ReportVariable = "reV"},
    {.Member = &TCalcState::reF0, .Format = Fixed, .ExchangeKey = "F0", .ReportVariable = "reF0"},
    {.Member = &TCalcState::reFt, .Format = Fixed, .ExchangeKey = "Ft", .ReportVariable = "reFt"},
    {.Member = &TCalcState::reFn, .Format = Fixed, .ExchangeKey = "Fn", .ReportVariable = "reFn"},
    // A tooth count outside 16 bits reads as no number.
    {.Member = &TCalcState::inZ1, .Format = Integer, .DataKey = "inZ1", .DataRead = TDataRead::Integer, .DataDefault = "1",
     .Min = 0, .Max = 0xFFFF, .ReadLabel = IDS_READ_Z1, .ExchangeKey = "Z1", .ReportVariable = "inZ1"},
    {.Member = &TCalcState::inZ2, .Format = Integer, .ExchangeKey = "Z2", .ReportVariable = "inZ2"},
    {.Member = &TCalcState::reD1, .Format = Fixed, .ExchangeKey = "D1", .ReportVariable = "reD1"},
    {.Member = &TCalcState::reD2, .Format = Fixed, .ExchangeKey = "D2", .ReportVariable = "reD2"},
    {.Member = &TCalcState::reDa1, .Format = Fixed, .ExchangeKey = "Da1", .ReportVariable = "reDa1"},
    {.Member = &TCalcState::reDa2, .Format = Fixed, .ExchangeKey = "Da2", .ReportVariable = "reDa2"},
    {.Member = &TCalcState::reDf1, .Format = Fixed, .ExchangeKey = "Df1", .ReportVariable = "reDf1"},
    {.Member = &TCalcState::reDf2, .Format = Fixed, .ExchangeKey = "Df2", .ReportVariable = "reDf2"},
    {.Member = &TCalcState::reA, .Format = Fixed, .ExchangeKey = "A", .ReportVariable = "reA"},
    {.Member = &TCalcState::reLp, .Format = Fixed, .ExchangeKey = "Lp", .ReportVariable = "reLp"},
    {.Member = &TCalcState::reB, .Format = Fixed, .ExchangeKey = "B", .ReportVariable = "reB"},
    {.Member = &TCalcState::reB0, .Format = Fixed, .ExchangeKey = "B0", .ReportVariable = "reB0"},
    {.Member = &TCalcState::reSH, .Format = Fixed, .ExchangeKey = "Sh"},
    {.Member = &TCalcState::reGAMMA, .Format = Fixed, .ExchangeKey = "Gamma"},
    // For the fitter: on the report only, so the data and exchange files stay as the host reads them.
    {.Member = &TCalcState::reSpan, .Format = Fixed, .ReportVariable = "reSpan"},
    {.Member = &TCalcState::reFreq, .Format = Fixed, .ReportVariable = "reFreq"},
    {.Member = &TCalcState::reDefl, .Format = Fixed, .ReportVariable = "reDefl"},
    {.Member = &TCalcState::reFdef, .Format = Fixed, .ReportVariable = "reFdef"},
    {.Member = &TCalcState::reFr0, .Format = Fixed, .ReportVariable = "reFr0"},
    {.Member = &TCalcState::reAex, .Format = Fixed, .ReportVariable = "reAex"},
};

consteval bool SameKey(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *a == *b; ++a, ++b) {}
  return *a == *b;
}

// A data key the table does not hold stops the build.
consteval const TStateField* Entry(const char* dataKey) {
  for (const TStateField& field : Fields)
    if (SameKey(field.DataKey, dataKey)) return &field;
  throw "the data key is not in the table of state fields";
}

constexpr const TStateField* DataFileOrder[] = {Entry("reP1"), Entry("reW1"), Entry("inBeltType"),
                                                Entry("inRollersInside"), Entry("inRollerOutside"), Entry("reKd"),
                                                Entry("reU"), Entry("inZ1")};

}  // namespace

std::span<const TStateField> StateFields() { return Fields; }

std::span<const TStateField* const> DataFileFields() { return DataFileOrder; }

double FieldNumber(const TCalcState& state, const TStateField& field) {
  return state.*std::get<double TCalcState::*>(field.Member);
}

const std::string& FieldText(const TCalcState& state, const TStateField& field) {
  return state.*std::get<std::string TCalcState::*>(field.Member);
}

std::int32_t FieldInteger(const TCalcState& state, const TStateField& field) {
  if (const auto* count = std::get_if<std::uint8_t TCalcState::*>(&field.Member)) return state.**count;
  return state.*std::get<std::uint16_t TCalcState::*>(field.Member);
}

void SetFieldNumber(TCalcState& state, const TStateField& field, double value) {
  state.*std::get<double TCalcState::*>(field.Member) = value;
}

void SetFieldInteger(TCalcState& state, const TStateField& field, std::int32_t value) {
  if (const auto* count = std::get_if<std::uint8_t TCalcState::*>(&field.Member))
    state.**count = static_cast<std::uint8_t>(value);
  else
    state.*std::get<std::uint16_t TCalcState::*>(field.Member) = static_cast<std::uint16_t>(value);
}
