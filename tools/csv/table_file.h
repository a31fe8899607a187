// The table file of veskar-csv: a named file, or "-" for standard input and output.
#pragma once

#include <string>
#include <string_view>

#include "csv/catalogue_reader.h"

namespace csv {

inline const std::string kStandardStream = "-";

// Feeds the whole table to the reader; false after one line on stderr that says why.
bool ReadTable(const std::string& path, CatalogueReader& reader);

// Writes the whole table; false when it could not be written.
bool WriteTable(const std::string& path, std::string_view table);

// Whether a file path and a catalogue (a DOS path as well) name the same existing file.
bool SameFile(const std::string& path, const std::string& catalogue);

}  // namespace csv
