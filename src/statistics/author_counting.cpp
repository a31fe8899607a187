#include "statistics/author_counting.h"

#include "collections/collection_file.h"
#include "statistics/joint_novels.h"
#include "statistics/statistics_range.h"

namespace statistics {

namespace {
AuthorCounter RunCounter;
}  // namespace

void CreditNovel(AuthorCounter& counter, int kind, int novel, std::string_view author) {
  if (const JointNovel* joint = JointNovelAt(kind, novel)) {
    counter.Credit(joint->firstAuthor);
    counter.Credit(joint->secondAuthor);
  } else {
    counter.Credit(author);
  }
}

// One pass in file order; the position moves on by itself, so one seek is enough. No record
// beyond the last is read, and the charts show the range that was counted.
void CollectAuthorNames() {
  RunCounter.Clear();
  CurrentRange = CutAtRecordCount(CurrentRange, collections::RecordCount);
  if (CurrentRange.first > CurrentRange.last) return;
  collections::NovelRecord record;
  collections::CollectionFile.Seek(CurrentRange.first - 1);
  for (int novel = CurrentRange.first; novel <= CurrentRange.last; ++novel) {
    collections::CollectionFile.Read(&record);
    CreditNovel(RunCounter, collections::CollectionKind, novel, record.Author());
  }
}

void TallyAuthors() { Tally = RunCounter.Table(); }

int TallyTotal() {
  int total = CurrentRange.last - CurrentRange.first + 1;
  for (const JointNovel& joint : JointNovels)
    if (joint.kind == collections::CollectionKind && RangeHoldsNovel(joint.novel)) ++total;
  return total;
}

}  // namespace statistics
