#pragma once
// The standard tables: their file names and the columns the look-ups read, in the order the shipped
// files hold them. A column read as an integer holds whole numbers; a text column (a section's code)
// is a character field. Two families of tables: the five of the OST belts, which the dialogs and
// every run read, and the four of the ISO 5296 belts, which only their calculation reads.
#include <cstddef>
#include <iterator>
#include <span>

struct TTableColumn {
  const char* Name;
  bool Integer;
  bool Text = false;
};

enum class TStandardTable : std::size_t {
  Profile, Module, Drive, Teeth, Width,
  IsoSection, IsoWidth, IsoLength, IsoSpeed
};

enum class TTableFamily { Ost, Iso };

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

// The section of an ISO 5296 belt: pitch, belt tooth and thickness, the rating's reference width,
// allowable tension and mass, and the pulley groove of ISO 5294 with its pitch-line differential.
inline constexpr TTableColumn IsoSectionColumns[] = {
    {"CODE", false, true}, {"P", false},  {"S", false},  {"HT", false}, {"ANGLE", false}, {"RR", false},
    {"RA", false},         {"HS", false}, {"BS0", false}, {"TA", false}, {"MASS", false},  {"A2", false},
    {"BW", false},         {"HG", false}, {"PHI", false}, {"RB", false}, {"RT", false}};
inline constexpr TTableColumn IsoWidthColumns[] = {{"CODE", false, true}, {"B", false}, {"WCODE", false, true}};
inline constexpr TTableColumn IsoLengthColumns[] = {{"CODE", false, true}, {"LCODE", true}, {"TEETH", true}};
inline constexpr TTableColumn IsoSpeedColumns[] = {{"CODE", false, true}, {"NMAX", false}, {"ZMIN", true}};

// Every table, indexed by TStandardTable; each family in the order of its missing-file message.
inline constexpr TTableSchema TableSchemas[] = {
    {TStandardTable::Profile, "torv_b21.dbf", ProfileColumns},
    {TStandardTable::Module, "torv_b23.dbf", ModuleColumns},
    {TStandardTable::Drive, "torv_b24.dbf", DriveColumns},
    {TStandardTable::Teeth, "torv_b25.dbf", TeethColumns},
    {TStandardTable::Width, "torv_b26.dbf", WidthColumns},
    {TStandardTable::IsoSection, "iso_sections.dbf", IsoSectionColumns},
    {TStandardTable::IsoWidth, "iso_widths.dbf", IsoWidthColumns},
    {TStandardTable::IsoLength, "iso_lengths.dbf", IsoLengthColumns},
    {TStandardTable::IsoSpeed, "iso_zmin.dbf", IsoSpeedColumns},
};
// The OST tables, which every run of the library reads, and the ISO ones.
inline constexpr std::span<const TTableSchema> StandardTables{TableSchemas, 5};
inline constexpr std::span<const TTableSchema> IsoTables{TableSchemas + 5, 4};

constexpr std::span<const TTableSchema> FamilyTables(TTableFamily family) {
  return family == TTableFamily::Iso ? IsoTables : StandardTables;
}

constexpr const TTableSchema& SchemaOf(TStandardTable table) { return TableSchemas[static_cast<std::size_t>(table)]; }
static_assert([] {
  for (std::size_t i = 0; i < std::size(TableSchemas); ++i)
    if (static_cast<std::size_t>(TableSchemas[i].Table) != i) return false;
  return true;
}(), "TableSchemas is indexed by TStandardTable");
