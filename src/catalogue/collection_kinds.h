// The three collections the program keeps and what each one offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cycles/cycle_tables.h"

namespace collections {

// The number the program keeps for a collection.
enum class Kind : std::uint8_t {
  None = 0,  // none chosen yet, or a file that bears no collection's name
  SeriesANovels = 1,
  SeriesAPaperbacks = 2,
  SeriesBNovels = 3,
};

struct KindInfo {
  std::string_view fileName;                  // the DOS path, "DATEN\KV-HEFTE.DAT"
  int titleColumn;                            // of the framed title
  std::string_view title;                     // CP437
  std::string_view unitWord;                  // behind the count of the collection menu, CP437
  bool entry;                                 // data entry is offered
  bool deletion;                              // the browser deletes the last novel
  bool dates;                                 // the novels carry a publication date and a report
  std::optional<cycles::CycleSeries> cycles;  // the series whose cycles the novels run in
};

// The collection of CollectionKind; None offers nothing and has no file.
const KindInfo& CurrentKind();
// The kind whose file has the last part of this path as its name, ignoring case; None for none.
Kind KindOfFile(std::string_view path);

}  // namespace collections
