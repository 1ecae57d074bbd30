#pragma once
// Exit codes of the tool, for every command and the steps they share.
constexpr int ExitDone = 0, ExitBadArguments = 2, ExitOutOfRange = 3, ExitTableFault = 4, ExitReportFault = 5,
              ExitNoBelt = 6;
