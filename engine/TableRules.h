#pragma once
// What the look-ups rely on in the standard tables, written once as data (TableRules.cpp) and
// checked over a snapshot: the stored orders, the modules every table must hold for the module
// table's recommendations, plausible values, the tension column of every tooth profile, whole numbers
// where a column is read as an integer.
#include <string>
#include <vector>

#include "engine/TableSnapshot.h"

// Every fault of the tables the snapshot holds (either family), in the order of TableSchemas: first
// what reading found (a file that
// cannot be read or holds no rows, a missing column, a cell that is not a number), then each broken
// rule. A missing table is passed over with its rules (the missing-file check reports it); the
// profile table is checked only when withProfileTable (the trapezoidal profile reads it).
std::vector<TTableFault> CheckTables(const TTableSnapshot& tables, bool withProfileTable = true);

// The wording of every rule, as the faults end (for the help page, which lists them).
std::vector<std::string> TableRuleWordings();
