// Counting the novels of the current range per author, from the open collection file.
#pragma once

#include <string_view>

#include "statistics/author_counter.h"

namespace statistics {

// Credits one novel: a joint novel to its two co-authors in their order, every other novel to
// its author field as stored.
void CreditNovel(AuthorCounter& counter, int kind, int novel, std::string_view author);

// Cuts the range at the last record, reads it once and counts every name in it.
void CollectAuthorNames();
// Fills the run's table from what the reading counted.
void TallyAuthors();

// The novels of the range, each joint novel counted twice: the sum of the table's counts.
int TallyTotal();

}  // namespace statistics
