#pragma once
// The one table of an ISO belt's fields, as the tool's table, CSV and JSON give them (and the
// dialogs will): name, unit and the value, a text, a whole number or a float rounded to 3 decimals.
#include <string>

#include "engine/IsoBelt.h"

struct TIsoVariantField {
  enum class TKind { Text, Count, Value };
  const char* Name;
  const char* Unit;
  TKind Kind;
  std::string TIsoVariant::*Text = nullptr;
  int TIsoVariant::*Count = nullptr;
  double TIsoVariant::*Value = nullptr;
};

inline const TIsoVariantField IsoVariantFields[] = {
    {"SIGN", "", TIsoVariantField::TKind::Text, &TIsoVariant::Sign},
    {"LCODE", "", TIsoVariantField::TKind::Count, nullptr, &TIsoVariant::LCode},
    {"ZB", "зуб", TIsoVariantField::TKind::Count, nullptr, &TIsoVariant::ZB},
    {"L", "мм", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::L},
    {"A", "мм", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::A},
    {"ZM", "зуб", TIsoVariantField::TKind::Count, nullptr, &TIsoVariant::ZM},
    {"KZ", "", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::KZ},
    {"B", "мм", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::B},
    {"WCODE", "", TIsoVariantField::TKind::Text, &TIsoVariant::WCode},
    {"PR", "кВт", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::PR},
    {"FT", "Н", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::FT},
    {"SPAN", "мм", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::Span},
    {"ALFA", "град", TIsoVariantField::TKind::Value, nullptr, nullptr, &TIsoVariant::Alfa},
};
