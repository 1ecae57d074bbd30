#pragma once
// The design space of a drive: for every admissible module and every small-pulley tooth count from
// Z1MIN to the upper limit, the drive that calc gives for it, summed up in one row.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/BeltSession.h"

struct TExploreRow {
  double M = 0;              // the module; of an ISO belt, the section's place in TExploreSpace::Sections from 1
  std::string Section;       // the ISO belt's section
  int Z1 = 0;
  bool Calculated = false;   // the ranges passed, so the pulleys are known (calc lists this drive)
  int Z2 = 0;
  double D1 = 0, D2 = 0, V = 0;
  int Belts = 0;             // admissible belts
  double BMin = 0, AMin = 0, AMax = 0, B0Min = 0;   // over the admissible belts, when there is one
  bool Beyond = false;       // the belts are wider than the standard series: never recommended
  std::string Reason;        // why there is no belt, the object's message as calc shows it
};

// The row's count of belts, its narrowest width and its band of centre distances, over the variants of
// either family (members B and A).
template <class TVariant>
void SummariseBelts(TExploreRow& row, const std::vector<TVariant>& variants) {
  row.Belts = static_cast<int>(variants.size());
  if (variants.empty()) return;
  const auto by = [](double TVariant::*field) {
    return [field](const TVariant& a, const TVariant& b) { return a.*field < b.*field; };
  };
  row.BMin = std::min_element(variants.begin(), variants.end(), by(&TVariant::B))->B;
  const auto [shortest, longest] = std::minmax_element(variants.begin(), variants.end(), by(&TVariant::A));
  row.AMin = shortest->A;
  row.AMax = longest->A;
}

// Why a drive of either family has no belt: the range it breaks, or why its list is empty (members
// NoBelt). Empty when it has one.
template <class TList>
std::string ReasonOf(const TStepResult<TList>& list) {
  return list ? list->NoBelt.Message : list.Error().Message;
}

// A module whose Z1MIN lies above its upper limit (Z2MAX / U), or whose ratio range (1 … UMAX) does
// not hold the ratio: it has no row. Reason: what calc shows for Z1MIN.
struct TEmptyModule {
  double M = 0;
  std::string Reason;
  std::string Section;   // of an ISO belt
};

struct TExploreSpace {
  TTableFamily Family = TTableFamily::Ost;
  std::vector<TExploreRow> Rows;   // module by module in the order the table offers them, Z1 ascending
  std::vector<TEmptyModule> EmptyModules;
  std::vector<std::string> Sections;   // of the ISO belts: the sections explored, in the table's order
};

// started: an object after StartCalc (inputs, tables folder, profile and modules done). Each row starts
// from a copy of it, as each calc run starts afresh, so a row does not depend on the rows before it.
// Throws TDbfError as the calculation does.
TExploreSpace ExploreSpace(const TToothedBelt& started, const TBeltInput& input, const TarModule& modules);

// The most compact drives, best first, as indices into rows: the rows with a standard belt (none wider
// than the width series) by the large pulley's diameter D2, the smaller first; equal D2 by the narrowest belt BMIN; still equal, in the space's order.
std::vector<std::size_t> MostCompact(const std::vector<TExploreRow>& rows, std::size_t count = 3);
