// Every distinct author name of a range with its novels, in the order of first appearance.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "statistics/author_tally.h"

namespace statistics {

class AuthorCounter {
 public:
  void Clear();
  // The name byte for byte: case and trailing blanks make another author, and all empty
  // names share one entry.
  void Credit(std::string_view name);
  int Distinct() const { return static_cast<int>(names_.size()); }
  // All names when they fit the table; otherwise the names with the most novels (ties in the
  // order of first appearance) and one entry for the rest, still in the order of first appearance.
  std::vector<AuthorTally> Table() const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
  std::vector<AuthorTally> names_;
};

}  // namespace statistics
