// Record files of invented novels for the statistics tests, opened as the current collection.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/collection_file.h"
#include "support/collection_files.h"
#include "support/fixtures.h"

namespace statistics_testing {

// One 82-byte record per author; the titles are numbered.
inline std::string Records(const std::vector<std::string>& authors) {
  std::string bytes;
  for (std::size_t i = 0; i < authors.size(); ++i) {
    collections::NovelRecord record;
    record.SetTitle("Roman " + std::to_string(i + 1));
    record.SetAuthor(authors[i]);
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

// The file of the kind in the work dir.
inline void WriteCollection(const testing_support::WorkDir& dir, int kind,
                            const std::vector<std::string>& authors) {
  dir.Write(testing_support::kFileOfKind[kind], Records(authors));
}

// n authors in a row, each with the same name.
inline std::vector<std::string> Repeated(const std::string& name, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), name);
}

}  // namespace statistics_testing
