#pragma once
// The calculation state's fields as the data file, the exchange file, the report and the read-data
// dialog name them: one table, which every writer and reader walks instead of spelling the names.
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "engine/CalcState.h"
#include "host/texts/LibraryTexts.h"

// Sections of the data file and of the exchange file; the subject's lines are keyed SubjectKey and
// their number from 1.
inline constexpr char SubjectSection[] = "SubjectCalc";
inline constexpr char SubjectKey[] = "S";
inline constexpr char InputSection[] = "IniData";
inline constexpr char ExchangeSection[] = "CalcData";

// What a field holds, and so how each file writes it.
enum class TFieldFormat {
  Fixed,        // a double, with three decimals
  Integer,      // a count
  Text,         // a string, unchanged
  ProfileName,  // the profile number; the exchange file and the report give the profile's name
  RollerCount,  // a count of rollers; the report shows none as "---"
};

// How the data file reads a field back.
enum class TDataRead {
  None,          // not in the data file
  Number,        // ParseFloat of the text: 0 when it is no number
  Integer,       // ParseInt of the text: 0 when it is no number or outside Min..Max
  IntegerEntry,  // an integer entry: the default when it is no integer or outside Min..Max
};

using TFieldMember = std::variant<double TCalcState::*, std::uint8_t TCalcState::*, std::uint16_t TCalcState::*,
                                  std::string TCalcState::*>;

struct TStateField {
  TFieldMember Member;
  TFieldFormat Format;
  const char* DataKey = nullptr;         // in InputSection; nullptr: not in the data file
  TDataRead DataRead = TDataRead::None;
  const char* DataDefault = nullptr;     // the text read when the key is missing
  std::int32_t Min = 0, Max = 0;         // the integers the data file may give
  TLibraryText ReadLabel{};              // what the read-data dialog shows for DataKey
  const char* ExchangeKey = nullptr;     // in ExchangeSection; nullptr: not in the exchange file
  const char* ReportVariable = nullptr;  // nullptr: not offered to the report
};

// Every field, in the order of the exchange file and of the report (each takes the entries it names).
std::span<const TStateField> StateFields();
// The fields of the data file in its order, which the read-data dialog's labels follow too.
std::span<const TStateField* const> DataFileFields();

// The field's value in a state; the format tells which: Fixed a number, Text a text, the others an integer.
double FieldNumber(const TCalcState& state, const TStateField& field);
std::int32_t FieldInteger(const TCalcState& state, const TStateField& field);
const std::string& FieldText(const TCalcState& state, const TStateField& field);
void SetFieldNumber(TCalcState& state, const TStateField& field, double value);
// Stored in the field's width.
void SetFieldInteger(TCalcState& state, const TStateField& field, std::int32_t value);
