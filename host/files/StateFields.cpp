#include "host/files/StateFields.h"

#include "engine/CalcState.h"

namespace {

using enum TFieldFormat;

constexpr TStateField Fields[] = {
    {.Member = &reP1, .Format = Fixed, .DataKey = "reP1", .DataRead = TDataRead::Number, .DataDefault = "1.0",
     .ReadLabel = IDS_READ_POWER, .ExchangeKey = "P1", .ReportVariable = "reP1"},
    {.Member = &reW1, .Format = Fixed, .DataKey = "reW1", .DataRead = TDataRead::Number, .DataDefault = "0.0",
     .ReadLabel = IDS_READ_SPEED, .ExchangeKey = "W1", .ReportVariable = "reW1"},
    {.Member = &reW2, .Format = Fixed, .ReportVariable = "reW2"},
    {.Member = &reU, .Format = Fixed, .DataKey = "reU", .DataRead = TDataRead::Number, .DataDefault = "1.0",
     .ReadLabel = IDS_READ_RATIO, .ExchangeKey = "U", .ReportVariable = "reU"},
    {.Member = &inBeltType, .Format = ProfileName, .DataKey = "inBeltType", .DataRead = TDataRead::IntegerEntry,
     .DataDefault = "1", .Min = 1, .Max = 2, .ReadLabel = IDS_READ_BELT_TYPE, .ExchangeKey = "BeltType",
     .ReportVariable = "sTB"},
    {.Member = &inRollersInside, .Format = RollerCount, .DataKey = "inRollersInside",
     .DataRead = TDataRead::IntegerEntry, .DataDefault = "0", .Min = 0, .Max = 2, .ReadLabel = IDS_READ_ROLLERS_INSIDE,
     .ExchangeKey = "RollersInside", .ReportVariable = "inRollersInside"},
    {.Member = &inRollerOutside, .Format = RollerCount, .DataKey = "inRollerOutside",
     .DataRead = TDataRead::IntegerEntry, .DataDefault = "0", .Min = 0, .Max = 1, .ReadLabel = IDS_READ_ROLLER_OUTSIDE,
     .ExchangeKey = "RollerOutside", .ReportVariable = "inRollerOutside"},
    {.Member = &reKd, .Format = Fixed, .DataKey = "reKd", .DataRead = TDataRead::Number, .DataDefault = "1.0",
     .ReadLabel = IDS_READ_DYNAMIC_FACTOR, .ExchangeKey = "Kd", .ReportVariable = "reKd"},
    {.Member = &strBeltSign, .Format = Text, .ExchangeKey = "BeltSign", .ReportVariable = "strBeltSign"},
    {.Member = &reM, .Format = Fixed, .ExchangeKey = "M", .ReportVariable = "reM"},
    {.Member = &reP, .Format = Fixed, .ExchangeKey = "P", .ReportVariable = "reP"},
    {.Member = &inZp, .Format = Integer, .ExchangeKey = "Zp", .ReportVariable = "inZp"},
    {.Member = &inZ0, .Format = Integer, .ExchangeKey = "Z0", .ReportVariable = "inZ0"},
    {.Member = &reAlfa, .Format = Fixed, .ExchangeKey = "Alfa", .ReportVariable = "reAlfa"},
    {.Member = &reV, .Format = Fixed, .ExchangeKey = "V", .ReportVariable = "reV"},
    {.Member = &reF0, .Format = Fixed, .ExchangeKey = "F0", .ReportVariable = "reF0"},
    {.Member = &reFt, .Format = Fixed, .ExchangeKey = "Ft", .ReportVariable = "reFt"},
    {.Member = &reFn, .Format = Fixed, .ExchangeKey = "Fn", .ReportVariable = "reFn"},
    // A tooth count outside 16 bits reads as no number.
    {.Member = &inZ1, .Format = Integer, .DataKey = "inZ1", .DataRead = TDataRead::Integer, .DataDefault = "1",
     .Min = 0, .Max = 0xFFFF, .ReadLabel = IDS_READ_Z1, .ExchangeKey = "Z1", .ReportVariable = "inZ1"},
    {.Member = &inZ2, .Format = Integer, .ExchangeKey = "Z2", .ReportVariable = "inZ2"},
    {.Member = &reD1, .Format = Fixed, .ExchangeKey = "D1", .ReportVariable = "reD1"},
    {.Member = &reD2, .Format = Fixed, .ExchangeKey = "D2", .ReportVariable = "reD2"},
    {.Member = &reDa1, .Format = Fixed, .ExchangeKey = "Da1", .ReportVariable = "reDa1"},
    {.Member = &reDa2, .Format = Fixed, .ExchangeKey = "Da2", .ReportVariable = "reDa2"},
    {.Member = &reDf1, .Format = Fixed, .ExchangeKey = "Df1", .ReportVariable = "reDf1"},
    {.Member = &reDf2, .Format = Fixed, .ExchangeKey = "Df2", .ReportVariable = "reDf2"},
    {.Member = &reA, .Format = Fixed, .ExchangeKey = "A", .ReportVariable = "reA"},
    {.Member = &reLp, .Format = Fixed, .ExchangeKey = "Lp", .ReportVariable = "reLp"},
    {.Member = &reB, .Format = Fixed, .ExchangeKey = "B", .ReportVariable = "reB"},
    {.Member = &reB0, .Format = Fixed, .ExchangeKey = "B0", .ReportVariable = "reB0"},
    {.Member = &reSH, .Format = Fixed, .ExchangeKey = "Sh"},
    {.Member = &reGAMMA, .Format = Fixed, .ExchangeKey = "Gamma"},
    // For the fitter: on the report only, so the data and exchange files stay as the host reads them.
    {.Member = &reSpan, .Format = Fixed, .ReportVariable = "reSpan"},
    {.Member = &reFreq, .Format = Fixed, .ReportVariable = "reFreq"},
    {.Member = &reDefl, .Format = Fixed, .ReportVariable = "reDefl"},
    {.Member = &reFdef, .Format = Fixed, .ReportVariable = "reFdef"},
    {.Member = &reFr0, .Format = Fixed, .ReportVariable = "reFr0"},
    {.Member = &reAex, .Format = Fixed, .ReportVariable = "reAex"},
};

consteval bool SameKey(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *a == *b; ++a, ++b) {}
  return *a == *b;
}

// A data key the table does not hold stops the build. Keys, not member addresses, are compared:
// addresses of distinct globals are no constant expression under the address sanitizer.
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

double FieldNumber(const TStateField& field) { return *std::get<double*>(field.Member); }

const std::string& FieldText(const TStateField& field) { return *std::get<std::string*>(field.Member); }

std::int32_t FieldInteger(const TStateField& field) {
  if (std::uint8_t* const* count = std::get_if<std::uint8_t*>(&field.Member)) return **count;
  return *std::get<std::uint16_t*>(field.Member);
}

void SetFieldNumber(const TStateField& field, double value) { *std::get<double*>(field.Member) = value; }

void SetFieldInteger(const TStateField& field, std::int32_t value) {
  if (std::uint8_t* const* count = std::get_if<std::uint8_t*>(&field.Member))
    **count = static_cast<std::uint8_t>(value);
  else
    *std::get<std::uint16_t*>(field.Member) = static_cast<std::uint16_t>(value);
}
