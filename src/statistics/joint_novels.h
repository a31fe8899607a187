// The novels written by two authors: each counts once for each of them.
#pragma once

#include <string_view>

#include "catalogue/collection_kinds.h"

namespace statistics {

struct JointNovel {
  collections::Kind kind;
  int novel;
  std::string_view firstAuthor;
  std::string_view secondAuthor;
};

// In the order of their numbers within each collection, as the counting reads them.
inline constexpr JointNovel JointNovels[3] = {
    {collections::Kind::SeriesANovels, 1300, "K. H. Brennecke", "Walter Dornfeld"},
    {collections::Kind::SeriesANovels, 1391, "Walter Dornfeld", "Ines Haberland"},
    {collections::Kind::SeriesBNovels, 850, "Sven Iversen", "Ines Haberland"},
};
static_assert(JointNovels[0].novel < JointNovels[1].novel);

}  // namespace statistics
