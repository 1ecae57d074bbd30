#pragma once
// An admissible belt, and the one table of its fields. A field of a variant has four shapes: a result
// slot of the calculation object, a member of the variant record, a field of the variant table (the
// grid's record, the tool's column), and the calculation state's global the chosen row is stored in.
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
  const char* Name;                       // in the variant table and the tool's output
  int TBeltVariant::*Count;               // a whole number (the tooth counts), or null
  double TBeltVariant::*Value;            // a float, or null
  int Slot;                               // result slot; NoSlot for ZP, the candidate itself
  std::uint16_t* StateCount;              // the calculation state's global, for a count
  double* StateValue;                     // and for a float
  const char* Unit;                       // Windows-1251
  const char* Title;                      // as the report titles it (the copy's header), Windows-1251
  int Decimals;                           // rounded to in the table; 0 for a count
  const char* Column = nullptr;           // the variant table's column title, Windows-1251; null: not shown
  int ColumnWidth = 0;                    // its design width

  static constexpr int NoSlot = -1;
  bool IsCount() const { return Count != nullptr; }
  double Get(const TBeltVariant& v) const { return IsCount() ? v.*Count : v.*Value; }
};

// In the table's field order (the tool prints them in it; the grid's record puts RECNO after B, and
// shows the fields with a column title in this order after the designation).
inline const TVariantField VariantFields[] = {
    {"ZP", &TBeltVariant::ZP, nullptr, TVariantField::NoSlot, &inZp, nullptr, "зуб", "Число зубьев ремня zp", 0,
     "Число зубьев ремня", 90},
    {"Z0", &TBeltVariant::Z0, nullptr, BeltSlot::Z0, &inZ0, nullptr, "зуб",
     "Число зубьев малого шкива в зацеплении с ремнем z0", 0},
    {"A", nullptr, &TBeltVariant::A, BeltSlot::CentreDist, nullptr, &reA, "мм", "Межосевое расстояние a, мм", 3,
     "Межосевое расстояние, мм", 101},
    {"L", nullptr, &TBeltVariant::L, BeltSlot::BeltLength, nullptr, &reLp, "мм", "Расчетная длина ремня Lp, мм", 3,
     "Длина ремня, мм", 73},
    {"B", nullptr, &TBeltVariant::B, BeltSlot::Width, nullptr, &reB, "мм", "Ширина ремня b, мм", 3, "Ширина ремня, мм", 96},
    {"ALFA", nullptr, &TBeltVariant::ALFA, BeltSlot::WrapAngle, nullptr, &reAlfa, "град",
     "Угол обхвата ремнем малого шкива, град", 3},
    {"V", nullptr, &TBeltVariant::V, BeltSlot::BeltSpeed, nullptr, &reV, "м/с", "Скорость ремня v, м/с", 3},
    {"F0", nullptr, &TBeltVariant::F0, BeltSlot::F0, nullptr, &reF0, "Н", "Предварительное натяжение ремня F0, Н", 3},
    {"FT", nullptr, &TBeltVariant::FT, BeltSlot::Ft, nullptr, &reFt, "Н", "Окружная сила Ft, Н", 3},
    {"FN", nullptr, &TBeltVariant::FN, BeltSlot::Fn, nullptr, &reFn, "Н", "Нагрузка на валы и опоры Fn, Н", 3},
    {"B0", nullptr, &TBeltVariant::B0, BeltSlot::B0, nullptr, &reB0, "мм", "Ширина шкива B, мм", 3},
    {"DA1", nullptr, &TBeltVariant::DA1, BeltSlot::Da1, nullptr, &reDa1, "мм",
     "Диаметр вершин зубьев ведущего шкива da1, мм", 3},
    {"DA2", nullptr, &TBeltVariant::DA2, BeltSlot::Da2, nullptr, &reDa2, "мм",
     "Диаметр вершин зубьев ведомого шкива da2, мм", 3},
    {"DF1", nullptr, &TBeltVariant::DF1, BeltSlot::Df1, nullptr, &reDf1, "мм", "Диаметр впадин ведущего шкива df1, мм", 3},
    {"DF2", nullptr, &TBeltVariant::DF2, BeltSlot::Df2, nullptr, &reDf2, "мм", "Диаметр впадин ведомого шкива df2, мм", 3},
    {"SPAN", nullptr, &TBeltVariant::SPAN, BeltSlot::Span, nullptr, &reSpan, "мм",
     "Длина свободной ветви ремня t, мм", 3, "Свободная ветвь t, мм", 90},
    {"FREQ", nullptr, &TBeltVariant::FREQ, BeltSlot::SpanFrequency, nullptr, &reFreq, "Гц",
     "Собственная частота свободной ветви при F0 f, Гц", 3, "Частота ветви f, Гц", 90},
    {"DEFL", nullptr, &TBeltVariant::DEFL, BeltSlot::TestDeflection, nullptr, &reDefl, "мм",
     "Прогиб ветви при проверке натяжения, мм", 3, "Прогиб ветви при проверке, мм", 100},
    {"FDEF", nullptr, &TBeltVariant::FDEF, BeltSlot::DeflectionForce, nullptr, &reFdef, "Н",
     "Сила в середине ветви, дающая прогиб при F0, Н", 3, "Сила прогиба, Н", 80},
    {"FR0", nullptr, &TBeltVariant::FR0, BeltSlot::ShaftLoadAtRest, nullptr, &reFr0, "Н",
     "Нагрузка на валы в покое от F0, Н", 3, "Нагрузка на валы в покое, Н", 100},
    {"AEX", nullptr, &TBeltVariant::AEX, BeltSlot::ExactCentreDist, nullptr, &reAex, "мм",
     "Точное межосевое расстояние для длины ремня, мм", 3, "Точное межосевое расстояние, мм", 110},
    // Set by the session from the width series, not a result slot.
    {"BEYOND", &TBeltVariant::BEYOND, nullptr, TVariantField::NoSlot, &inBBeyond, nullptr, "1/0",
     "Ширина ремня больше наибольшей стандартной (1 - да)", 0},
};
