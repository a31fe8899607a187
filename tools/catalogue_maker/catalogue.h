// The three novel catalogues: titles and authors, and their record files.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace catalogue_maker {

inline constexpr int kSeriesANovels = 1815;
inline constexpr int kPaperbacks = 400;
inline constexpr int kSeriesBNovels = 850;
inline constexpr std::size_t kRecordSize = 82;
inline constexpr std::size_t kTitleLength = 50;
inline constexpr std::size_t kAuthorLength = 30;

struct Novel {
  std::string title;  // CP437
  std::string author;
};

struct Catalogues {
  std::vector<Novel> seriesA;     // KV-HEFTE.DAT
  std::vector<Novel> paperbacks;  // KV-ROMAN.DAT
  std::vector<Novel> seriesB;     // ZE-HEFTE.DAT
};

// The letter that names a catalogue in the list texts: 'A', 'T' (paperbacks) or 'B'.
const std::vector<Novel>& CatalogueNamed(const Catalogues& catalogues, char letter);

// Titles fixed by the list texts, by catalogue letter and novel number.
using PinnedTitles = std::map<std::pair<char, int>, std::string>;

Catalogues MakeCatalogues(const PinnedTitles& pinned);

// The records of a catalogue: 82 bytes each, zeros behind every string.
std::string RecordFile(const std::vector<Novel>& novels);

}  // namespace catalogue_maker
