#include "statistics/author_counter.h"

#include <algorithm>
#include <numeric>

namespace statistics {

void AuthorCounter::Clear() {
  index_.clear();
  names_.clear();
}

void AuthorCounter::Credit(std::string_view name) {
  auto found = index_.find(name);
  if (found == index_.end()) {
    found = index_.emplace(std::string(name), names_.size()).first;
    names_.push_back({std::string(name), 0});
  }
  ++names_[found->second].count;
}

std::vector<AuthorTally> AuthorCounter::Table() const {
  if (Distinct() <= kMaxTallyEntries) return names_;
  std::vector<std::size_t> byCount(names_.size());
  std::iota(byCount.begin(), byCount.end(), 0);
  std::stable_sort(byCount.begin(), byCount.end(),
                   [this](std::size_t a, std::size_t b) { return names_[a].count > names_[b].count; });
  std::vector<bool> kept(names_.size(), false);
  for (int k = 0; k < kMaxTallyEntries - 1; ++k) kept[byCount[static_cast<std::size_t>(k)]] = true;
  std::vector<AuthorTally> table;
  AuthorTally rest{std::string(kOtherAuthors), 0};
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (kept[i])
      table.push_back(names_[i]);
    else
      rest.count += names_[i].count;
  }
  table.push_back(rest);
  return table;
}

}  // namespace statistics
