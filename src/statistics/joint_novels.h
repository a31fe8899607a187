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

extern const JointNovel JointNovels[3];

// The joint novel of that number in that collection, or nullptr.
const JointNovel* JointNovelAt(int kind, int novel);

}  // namespace statistics
