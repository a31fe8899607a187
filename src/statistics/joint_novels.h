// The novels written by two authors: each counts once for each of them.
#pragma once

#include <string_view>

namespace statistics {

struct JointNovel {
  int kind;  // CollectionKind
  int novel;
  std::string_view firstAuthor;
  std::string_view secondAuthor;
};

// In the order of their numbers within each collection, as the counting reads them.
inline constexpr JointNovel JointNovels[3] = {
    {1, 1300, "K. H. Brennecke", "Walter Dornfeld"},
    {1, 1391, "Walter Dornfeld", "Ines Haberland"},
    {3, 850, "Sven Iversen", "Ines Haberland"},
};
static_assert(JointNovels[0].novel < JointNovels[1].novel);

}  // namespace statistics
