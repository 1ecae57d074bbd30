#pragma once
// An admissible belt, and the one table of its fields. A field of a variant has four shapes: a result
// slot of the calculation object, a member of the variant record, a field of the variant table (the
// grid's record, the tool's column), and the calculation state's field the chosen row is stored in.
// The table names each once, with the unit, the title the report gives it and the decimals it is
// rounded to; the session, the variant table and its copy, and the tool's table, CSV and JSON walk it.
#include <cstdint>
#include <string>

#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"

// One admissible belt under the variant table's field names, floats rounded as the table says.
struct TBeltVariant {
  int ZP = 0, Z0 = 0;
  double A = 0, L = 0, B = 0, ALFA = 0, V = 0, F0 = 0, FT = 0, FN = 0, B0 = 0, DA1 = 0, DA2 = 0, DF1 = 0, DF2 = 0;
  double SPAN = 0, FREQ = 0, DEFL = 0, FDEF = 0, FR0 = 0, AEX = 0;   // for the fitter, at the exact centre distance
  // 1: B is beyond the largest width of the standard series, kept as computed; never a standard belt.
  int BEYOND = 0;
};

struct TVariantField {
  const char* Name = nullptr;                       // in the variant table (its grid field) and the tool's output
  int TBeltVariant::*Count = nullptr;               // a whole number (the tooth counts), or null
  double TBeltVariant::*Value = nullptr;            // a float, or null
  int Slot = NoSlot;                                // result slot; NoSlot for ZP, the candidate itself
  std::uint16_t TCalcState::*StateCount = nullptr;  // the calculation state's field, for a count
  double TCalcState::*StateValue = nullptr;         // and for a float
  const char* Unit = nullptr;
  const char* Title = nullptr;                      // as the report titles it (the copy's header)
  int Decimals = 0;                                 // rounded to in the table; 0 for a count
  const char* ExchangeKey = nullptr;                // the state field's key in the exchange file; null: not in it
  const char* ReportVariable = nullptr;             // the state field's report variable
  const char* Column = nullptr;                     // the variant table's column title; null: not shown
  int ColumnWidth = 0;                              // its design width

  static constexpr int NoSlot = -1;
  constexpr bool IsCount() const { return Count != nullptr; }
  double Get(const TBeltVariant& v) const { return IsCount() ? v.*Count : v.*Value; }
};

// In the table's field order (the tool prints them in it; the grid's record puts RECNO after B, and
// shows the fields with a column title in this order after the designation).
inline constexpr TVariantField VariantFields[] = {
    {.Name = "ZP", .Count = &TBeltVariant::ZP, .Slot = TVariantField::NoSlot, .StateCount = &TCalcState::inZp,
     .Unit = "зуб", .Title = "Число зубьев ремня zp", .Decimals = 0, .ExchangeKey = "Zp", .ReportVariable = "inZp",
     .Column = "Число зубьев ремня", .ColumnWidth = 90},
    {.Name = "Z0", .Count = &TBeltVariant::Z0, .Slot = BeltSlot::Z0, .StateCount = &TCalcState::inZ0, .Unit = "зуб",
     .Title = "Число зубьев малого шкива в зацеплении с ремнем z0", .Decimals = 0, .ExchangeKey = "Z0",
     .ReportVariable = "inZ0"},
    {.Name = "A", .Value = &TBeltVariant::A, .Slot = BeltSlot::CentreDist, .StateValue = &TCalcState::reA,
     .Unit = "мм", .Title = "Межосевое расстояние a, мм", .Decimals = 3, .ExchangeKey = "A", .ReportVariable = "reA",
     .Column = "Межосевое расстояние, мм", .ColumnWidth = 101},
    {.Name = "L", .Value = &TBeltVariant::L, .Slot = BeltSlot::BeltLength, .StateValue = &TCalcState::reLp,
     .Unit = "мм", .Title = "Расчетная длина ремня Lp, мм", .Decimals = 3, .ExchangeKey = "Lp",
     .ReportVariable = "reLp", .Column = "Длина ремня, мм", .ColumnWidth = 73},
    {.Name = "B", .Value = &TBeltVariant::B, .Slot = BeltSlot::Width, .StateValue = &TCalcState::reB, .Unit = "мм",
     .Title = "Ширина ремня b, мм", .Decimals = 3, .ExchangeKey = "B", .ReportVariable = "reB",
     .Column = "Ширина ремня, мм", .ColumnWidth = 96},
    {.Name = "ALFA", .Value = &TBeltVariant::ALFA, .Slot = BeltSlot::WrapAngle, .StateValue = &TCalcState::reAlfa,
     .Unit = "град", .Title = "Угол обхвата ремнем малого шкива, град", .Decimals = 3, .ExchangeKey = "Alfa",
     .ReportVariable = "reAlfa"},
    {.Name = "V", .Value = &TBeltVariant::V, .Slot = BeltSlot::BeltSpeed, .StateValue = &TCalcState::reV,
     .Unit = "м/с", .Title = "Скорость ремня v, м/с", .Decimals = 3, .ExchangeKey = "V", .ReportVariable = "reV"},
    {.Name = "F0", .Value = &TBeltVariant::F0, .Slot = BeltSlot::F0, .StateValue = &TCalcState::reF0, .Unit = "Н",
     .Title = "Предварительное натяжение ремня F0, Н", .Decimals = 3, .ExchangeKey = "F0", .ReportVariable = "reF0"},
    {.Name = "FT", .Value = &TBeltVariant::FT, .Slot = BeltSlot::Ft, .StateValue = &TCalcState::reFt, .Unit = "Н",
     .Title = "Окружная сила Ft, Н", .Decimals = 3, .ExchangeKey = "Ft", .ReportVariable = "reFt"},
    {.Name = "FN", .Value = &TBeltVariant::FN, .Slot = BeltSlot::Fn, .StateValue = &TCalcState::reFn, .Unit = "Н",
     .Title = "Нагрузка на валы и опоры Fn, Н", .Decimals = 3, .ExchangeKey = "Fn", .ReportVariable = "reFn"},
    {.Name = "B0", .Value = &TBeltVariant::B0, .Slot = BeltSlot::B0, .StateValue = &TCalcState::reB0, .Unit = "мм",
     .Title = "Ширина шкива B, мм", .Decimals = 3, .ExchangeKey = "B0", .ReportVariable = "reB0"},
    {.Name = "DA1", .Value = &TBeltVariant::DA1, .Slot = BeltSlot::Da1, .StateValue = &TCalcState::reDa1,
     .Unit = "мм", .Title = "Диаметр вершин зубьев ведущего шкива da1, мм", .Decimals = 3, .ExchangeKey = "Da1",
     .ReportVariable = "reDa1"},
    {.Name = "DA2", .Value = &TBeltVariant::DA2, .Slot = BeltSlot::Da2, .StateValue = &TCalcState::reDa2,
     .Unit = "мм", .Title = "Диаметр вершин зубьев ведомого шкива da2, мм", .Decimals = 3, .ExchangeKey = "Da2",
     .ReportVariable = "reDa2"},
    {.Name = "DF1", .Value = &TBeltVariant::DF1, .Slot = BeltSlot::Df1, .StateValue = &TCalcState::reDf1,
     .Unit = "мм", .Title = "Диаметр впадин ведущего шкива df1, мм", .Decimals = 3, .ExchangeKey = "Df1",
     .ReportVariable = "reDf1"},
    {.Name = "DF2", .Value = &TBeltVariant::DF2, .Slot = BeltSlot::Df2, .StateValue = &TCalcState::reDf2,
     .Unit = "мм", .Title = "Диаметр впадин ведомого шкива df2, мм", .Decimals = 3, .ExchangeKey = "Df2",
     .ReportVariable = "reDf2"},
    {.Name = "SPAN", .Value = &TBeltVariant::SPAN, .Slot = BeltSlot::Span, .StateValue = &TCalcState::reSpan,
     .Unit = "мм", .Title = "Длина свободной ветви ремня t, мм", .Decimals = 3, .ReportVariable = "reSpan",
     .Column = "Свободная ветвь t, мм", .ColumnWidth = 90},
    {.Name = "FREQ", .Value = &TBeltVariant::FREQ, .Slot = BeltSlot::SpanFrequency, .StateValue = &TCalcState::reFreq,
     .Unit = "Гц", .Title = "Собственная частота свободной ветви при F0 f, Гц", .Decimals = 3,
     .ReportVariable = "reFreq", .Column = "Частота ветви f, Гц", .ColumnWidth = 90},
    {.Name = "DEFL", .Value = &TBeltVariant::DEFL, .Slot = BeltSlot::TestDeflection,
     .StateValue = &TCalcState::reDefl, .Unit = "мм", .Title = "Прогиб ветви при проверке натяжения, мм",
     .Decimals = 3, .ReportVariable = "reDefl", .Column = "Прогиб ветви при проверке, мм", .ColumnWidth = 100},
    {.Name = "FDEF", .Value = &TBeltVariant::FDEF, .Slot = BeltSlot::DeflectionForce,
     .StateValue = &TCalcState::reFdef, .Unit = "Н", .Title = "Сила в середине ветви, дающая прогиб при F0, Н",
     .Decimals = 3, .ReportVariable = "reFdef", .Column = "Сила прогиба, Н", .ColumnWidth = 80},
    {.Name = "FR0", .Value = &TBeltVariant::FR0, .Slot = BeltSlot::ShaftLoadAtRest, .StateValue = &TCalcState::reFr0,
     .Unit = "Н", .Title = "Нагрузка на валы в покое от F0, Н", .Decimals = 3, .ReportVariable = "reFr0",
     .Column = "Нагрузка на валы в покое, Н", .ColumnWidth = 100},
    {.Name = "AEX", .Value = &TBeltVariant::AEX, .Slot = BeltSlot::ExactCentreDist, .StateValue = &TCalcState::reAex,
     .Unit = "мм", .Title = "Точное межосевое расстояние для длины ремня, мм", .Decimals = 3,
     .ReportVariable = "reAex", .Column = "Точное межосевое расстояние, мм", .ColumnWidth = 110},
    // Set by the session from the width series, not a result slot; the report gives it as sBSeries.
    {.Name = "BEYOND", .Count = &TBeltVariant::BEYOND, .Slot = TVariantField::NoSlot,
     .StateCount = &TCalcState::inBBeyond, .Unit = "1/0", .Title = "Ширина ремня больше наибольшей стандартной (1 - да)",
     .Decimals = 0},
};
