#pragma once
// The five standard tables: their file names and the columns the look-ups read, in the order the
// shipped files hold them. A column read as an integer holds whole numbers.
#include <cstddef>
#include <iterator>
#include <span>

struct TTableColumn {
  const char* Name;
  bool Integer;
};

enum class TStandardTable : std::size_t { Profile, Module, Drive, Teeth, Width };

struct TTableSchema {
  TStandardTable Table;
  const char* File;
  std::span<const TTableColumn> Columns;
};

inline constexpr TTableColumn ProfileColumns[] = {
    {"M", false},     {"S", false},     {"H", false},     {"HR", false},    {"SIGMA", false}, {"GAMMA", false},
    {"BMIN", false},  {"BMAX", false},  {"ZPMIN", true},  {"ZPMAX", true},  {"SH", false},    {"HH", false}};
inline constexpr TTableColumn ModuleColumns[] = {{"W", false}, {"N", false}, {"M", false}};
// One allowed-tension column F0n per tooth profile n (1 trapezoidal, 2 semicircular).
inline constexpr TTableColumn DriveColumns[] = {
    {"N1", false},  {"M", false},   {"Z1", true},   {"Z1MIN", true}, {"Z2MAX", true},
    {"F01", false}, {"F02", false}, {"UMAX", false}, {"Q", false},    {"LAMBDA", false}};
inline constexpr TTableColumn TeethColumns[] = {{"ZP", true}};
inline constexpr TTableColumn WidthColumns[] = {{"B", false}};

// In the order of the missing-file message.
inline constexpr TTableSchema StandardTables[] = {
    {TStandardTable::Profile, "torv_b21.dbf", ProfileColumns},
    {TStandardTable::Module, "torv_b23.dbf", ModuleColumns},
    {TStandardTable::Drive, "torv_b24.dbf", DriveColumns},
    {TStandardTable::Teeth, "torv_b25.dbf", TeethColumns},
    {TStandardTable::Width, "torv_b26.dbf", WidthColumns},
};

constexpr const TTableSchema& SchemaOf(TStandardTable table) { return StandardTables[static_cast<std::size_t>(table)]; }
static_assert([] {
  for (std::size_t i = 0; i < std::size(StandardTables); ++i)
    if (static_cast<std::size_t>(StandardTables[i].Table) != i) return false;
  return true;
}(), "StandardTables is indexed by TStandardTable");
