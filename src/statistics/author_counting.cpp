#include "statistics/author_counting.h"

#include "catalogue/collection_file.h"
#include "statistics/author_counter.h"
#include "statistics/joint_novels.h"
#include "statistics/statistics_range.h"

namespace statistics {

namespace {

AuthorCounter RunCounter;

// The author fields of novels from..to, as stored, a block of records at a time.
void CountAuthorFields(int from, int to) {
  collections::CollectionFile.Seek(from - 1);
  for (long left = to - from + 1; left > 0;) {
    std::string_view records = collections::CollectionFile.ReadInPlace(left);
    for (std::size_t at = 0; at < records.size(); at += sizeof(collections::NovelRecord))
      RunCounter.Credit(collections::NovelRecord::AuthorIn(records.data() + at));
    left -= static_cast<long>(records.size() / sizeof(collections::NovelRecord));
  }
}

}  // namespace

// One pass in file order. A joint novel's author field is passed over; its two co-authors are
// credited in their order instead. No record beyond the last is read, and the charts show the
// range that was counted.
void CollectAuthorNames() {
  RunCounter.Clear();
  CurrentRange = CutAtRecordCount(CurrentRange, collections::RecordCount);
  int from = CurrentRange.first;
  for (const JointNovel& joint : JointNovels) {
    if (joint.kind != collections::CollectionKind || !RangeHoldsNovel(joint.novel)) continue;
    CountAuthorFields(from, joint.novel - 1);
    RunCounter.Credit(joint.firstAuthor);
    RunCounter.Credit(joint.secondAuthor);
    from = joint.novel + 1;
  }
  CountAuthorFields(from, CurrentRange.last);
}

void TallyAuthors() { Tally = RunCounter.Table(); }

int TallyTotal() {
  int total = CurrentRange.last - CurrentRange.first + 1;
  for (const JointNovel& joint : JointNovels)
    if (joint.kind == collections::CollectionKind && RangeHoldsNovel(joint.novel)) ++total;
  return total;
}

}  // namespace statistics
