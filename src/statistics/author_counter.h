// Every distinct author name of a range with its novels, in the order of first appearance.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/author_tally.h"

namespace statistics {

class AuthorCounter {
 public:
  AuthorCounter() { Clear(); }
  void Clear();
  // The name byte for byte: case and trailing blanks make another author, and all empty
  // names share one entry. Inline, as it runs for every novel counted.
  void Credit(std::string_view name);
  int Distinct() const { return static_cast<int>(names_.size()); }
  // All names when they fit the table; otherwise the names with the most novels (ties in the
  // order of first appearance) and one entry for the rest, still in the order of first appearance.
  std::vector<AuthorTally> Table() const;

 private:
  // A name as its length and four words: its first and its last sixteen bytes. They cover a
  // name of up to 32 bytes whole, so for those equal keys are equal names.
  struct NameKey {
    std::uint64_t length = 0;
    std::uint64_t words[4] = {};
  };
  static constexpr std::size_t kWholeKey = 32;
  static NameKey KeyOf(std::string_view name);
  static bool SameKey(const NameKey& a, const NameKey& b);
  static std::size_t HashOf(const NameKey& key);

  // An open-addressed table, at most half full, of the names seen and their counts: a whole
  // file is counted in about the time it takes to read it. A free slot's key has a length no
  // name has, so it never matches.
  static constexpr std::uint64_t kFreeLength = ~std::uint64_t{0};
  struct Slot {
    NameKey key{kFreeLength, {}};
    std::uint32_t entry = 0;  // position in names_ + 1; 0 is a free slot
    int count = 0;
  };
  void Add(std::size_t slot, std::string_view name, const NameKey& key);

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<std::string> names_;
};

// Loads of a fixed size that never pass the end: no copy of a varying length stalls them.
inline AuthorCounter::NameKey AuthorCounter::KeyOf(std::string_view name) {
  NameKey key;
  const std::size_t n = name.size();
  const char* bytes = name.data();
  key.length = n;
  if (n >= 16) {
    std::memcpy(&key.words[0], bytes, 8);
    std::memcpy(&key.words[1], bytes + 8, 8);
    std::memcpy(&key.words[2], bytes + n - 16, 8);
    std::memcpy(&key.words[3], bytes + n - 8, 8);
  } else if (n >= 8) {
    std::memcpy(&key.words[0], bytes, 8);
    std::memcpy(&key.words[3], bytes + n - 8, 8);
  } else {
    for (char c : name) key.words[0] = (key.words[0] << 8) | static_cast<unsigned char>(c);
  }
  return key;
}

inline bool AuthorCounter::SameKey(const NameKey& a, const NameKey& b) {
  return ((a.length ^ b.length) | (a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) |
          (a.words[2] ^ b.words[2]) | (a.words[3] ^ b.words[3])) == 0;
}

// One product, whose upper bits depend on every bit of the words; they pick the slot.
inline std::size_t AuthorCounter::HashOf(const NameKey& key) {
  const std::uint64_t w3 = key.words[3];
  const std::uint64_t h =
      key.words[0] ^ (key.words[1] >> 7) ^ (key.words[2] << 5) ^ ((w3 >> 17) | (w3 << 47)) ^ key.length;
  return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 40);
}

inline void AuthorCounter::Credit(std::string_view name) {
  const NameKey key = KeyOf(name);
  for (std::size_t i = HashOf(key) & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (SameKey(slot.key, key) && (key.length <= kWholeKey || names_[slot.entry - 1] == name)) {
      ++slot.count;
      return;
    }
    if (slot.entry == 0) return Add(i, name, key);
  }
}

}  // namespace statistics
