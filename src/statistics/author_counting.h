// Counting the novels of the current range per author, from the open collection file.
#pragma once

namespace statistics {

// Cuts the range at the last record, reads it once and counts every name in it.
void CollectAuthorNames();
// Fills the run's table from what the reading counted.
void TallyAuthors();

// The novels of the range, each joint novel counted twice: the sum of the table's counts.
int TallyTotal();

}  // namespace statistics
