// The command line of veskar-csv: a catalogue out to a CSV table, or a table into a catalogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace csv {

inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 64;

// Runs the command given by the arguments (without the program name); the exit status.
int RunCsvCommand(const std::vector<std::string>& arguments);

std::string_view UsageText();

}  // namespace csv
