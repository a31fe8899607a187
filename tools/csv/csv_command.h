// The command line of veskar-csv: a catalogue out to a CSV table, or a table into a catalogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_export.h"

namespace csv {

inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 64;

// The table of a catalogue file (a host path).
std::string ExportCatalogue(const ExportOptions& options, const std::string& catalogue);
// Replaces the catalogue by the novels of the table; their number, or -1 after one line on
// stderr that says why nothing was changed.
long ImportCatalogue(const std::string& table, const std::string& catalogue);

// Runs the command given by the arguments (without the program name); the exit status.
int RunCsvCommand(const std::vector<std::string>& arguments);

}  // namespace csv
