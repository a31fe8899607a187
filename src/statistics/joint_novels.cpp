/*
 * Keeps the table of novels written by two authors, with each name spelled in one constant, and
 * finds an entry by collection and number.
 */
#include "statistics/joint_novels.h"

namespace statistics {

namespace {
constexpr std::string_view kBrennecke = "K. H. Brennecke";
constexpr std::string_view kDornfeld = "Walter Dornfeld";
constexpr std::string_view kHaberland = "Ines Haberland";
constexpr std::string_view kIversen = "Sven Iversen";
}  // namespace

const JointNovel JointNovels[3] = {
    {1, 1300, kBrennecke, kDornfeld},
    {1, 1391, kDornfeld, kHaberland},
    {3, 850, kIversen, kHaberland},
};

const JointNovel* JointNovelAt(int kind, int novel) {
  for (const JointNovel& joint : JointNovels)
    if (joint.kind == kind && joint.novel == novel) return &joint;
  // Null means the novel is not listed as a joint one.
  return nullptr;
}

}  // namespace statistics
