// The collection files the tests write, and the collection opened as the collection menu opens
// it for the screens it calls.
#pragma once

#include "catalogue/collection_file.h"

namespace testing_support {

// The file of each kind by its number, in the work folder.
inline constexpr const char* kFileOfKind[] = {"", "DATEN/KV-HEFTE.DAT", "DATEN/KV-ROMAN.DAT",
                                              "DATEN/ZE-HEFTE.DAT"};

// The kind set, its file open and the count taken, as the collection menu leaves them.
inline void OpenAsCollectionMenuDoes(int kind) {
  collections::CollectionKind = static_cast<collections::Kind>(kind);
  collections::OpenCollection();
  collections::RecordCount = collections::RecordsInFile();
}

}  // namespace testing_support
