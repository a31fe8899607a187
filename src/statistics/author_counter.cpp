#include "statistics/author_counter.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace statistics {

namespace {

constexpr std::size_t kFirstSlots = 64;

// The names with the most novels, ties in the order of first appearance, keep their entries in
// that order; one entry after them holds the rest.
std::vector<AuthorTally> Folded(const std::vector<AuthorTally>& all) {
  std::vector<std::size_t> byCount(all.size());
  std::iota(byCount.begin(), byCount.end(), 0);
  std::stable_sort(byCount.begin(), byCount.end(),
                   [&all](std::size_t a, std::size_t b) { return all[a].count > all[b].count; });
  std::vector<bool> kept(all.size(), false);
  for (int k = 0; k < kMaxTallyEntries - 1; ++k) kept[byCount[static_cast<std::size_t>(k)]] = true;
  std::vector<AuthorTally> table;
  AuthorTally others{std::string(kOtherAuthors), 0};
  others.rest = true;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (kept[i])
      table.push_back(all[i]);
    else
      others.count += all[i].count;
  }
  table.push_back(others);
  return table;
}

}  // namespace

void AuthorCounter::Clear() {
  slots_.assign(kFirstSlots, Slot{});
  mask_ = kFirstSlots - 1;
  names_.clear();
}

// A new name. The table doubles before it is more than half full, so a free slot ends every
// search; the names it holds are all different, so each moves to the first free slot of its own.
void AuthorCounter::Add(std::size_t slot, std::string_view name, const NameKey& key) {
  names_.emplace_back(name);
  slots_[slot] = {key, static_cast<std::uint32_t>(names_.size()), 1};
  if (names_.size() * 2 <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.size() * 2, Slot{});
  mask_ = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.entry == 0) continue;
    std::size_t i = HashOf(s.key) & mask_;
    while (slots_[i].entry != 0) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

std::vector<AuthorTally> AuthorCounter::Table() const {
  std::vector<AuthorTally> all(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) all[i].name = names_[i];
  for (const Slot& slot : slots_)
    if (slot.entry != 0) all[slot.entry - 1].count = slot.count;
  return Distinct() <= kMaxTallyEntries ? all : Folded(all);
}

}  // namespace statistics
