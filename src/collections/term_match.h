// Whether a stored field holds a search term, letters a-z taken as A-Z (console::UpCase): the
// test a search makes of every record of the file, so it looks at sixteen bytes at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/keyboard.h"

namespace collections {

class SearchTerm {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  static constexpr std::size_t kWidth = sizeof(Bytes);

 public:
  // The term upper-cased already.
  explicit SearchTerm(std::string_view term);

  // How far past its storage's start a field of that size is read.
  template <std::size_t Size>
  static constexpr std::size_t kReach = (Size + kWidth - 1) / kWidth* kWidth + Size;

  // The field is the first `length` bytes of its storage of `Size` bytes, and kReach bytes from
  // its start must be readable. Only where the term's first byte stands, and its last at the
  // right distance, can it start; only there is it compared byte by byte. Nothing is stored on
  // the way: a store read back in other pieces stalls.
  template <std::size_t Size>
  bool In(const char* storage, std::size_t length) const {
    if (term_.empty()) return true;
    if (term_.size() > length) return false;
    Bytes starts{};
    // A first look for the first byte alone, where a hit behind the field only costs time.
    for (std::size_t at = 0; at < Size; at += kWidth) starts |= Is(Load(storage + at), first_);
    if (!Any(starts)) return false;
    starts = Bytes{};
    for (std::size_t at = 0; at < Size; at += kWidth)
      starts |= Is(Load(storage + at), first_) & Is(Load(storage + at + reach_), last_) & Inside(at, length);
    return Any(starts) && Compared(storage, length);
  }

 private:
  // A byte as upper-cased and its other case, where it has one.
  struct Letter {
    Bytes upper{}, other{};
  };

  static Bytes Load(const char* at) {
    Bytes v;
    std::memcpy(&v, at, kWidth);
    return v;
  }

  static Bytes Is(Bytes v, const Letter& letter) {
    return reinterpret_cast<Bytes>(v == letter.upper) | reinterpret_cast<Bytes>(v == letter.other);
  }

  // The lanes where the term, starting there, ends inside the field.
  Bytes Inside(std::size_t at, std::size_t length) const {
    return reinterpret_cast<Bytes>(lanes_ + static_cast<unsigned char>(at) <
                                   static_cast<unsigned char>(length));
  }

  static Letter LetterOf(char upper) {
    auto byte = static_cast<unsigned char>(upper);
    auto other = static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    return {Bytes{} + byte, Bytes{} + other};
  }

  static bool Any(Bytes v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
  }

  bool Compared(const char* storage, std::size_t length) const {
    const char* end = storage + length;
    return std::search(storage, end, term_.begin(), term_.end(), [](char stored, char wanted) {
             return console::UpCase(static_cast<unsigned char>(stored)) == static_cast<unsigned char>(wanted);
           }) != end;
  }

  std::string term_;
  std::size_t reach_ = 0;  // from the term's first byte to its last
  Letter first_, last_;
  // Each lane's place, less the reach: a lane holds a start only where the term's end is inside.
  Bytes lanes_{};
};

inline SearchTerm::SearchTerm(std::string_view term) : term_(term) {
  if (term.empty()) return;
  reach_ = term.size() - 1;
  first_ = LetterOf(term.front());
  last_ = LetterOf(term.back());
  for (std::size_t lane = 0; lane < kWidth; ++lane) lanes_[lane] = static_cast<unsigned char>(lane + reach_);
}

}  // namespace collections
