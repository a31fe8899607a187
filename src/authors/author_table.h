// The authors who wrote for the two series: a constant table, built into the program.
#pragma once

#include <string_view>

namespace authors {

struct AuthorInfo {
  char key;                      // "A"-"Z", then "1"-"5", in row order
  std::string_view displayText;  // CP437: three blanks, then the name as shown
  std::string_view stem;         // file-name stem: upper-case ASCII, at most 8 letters
  bool photo;                    // a photograph follows the biography
};

inline constexpr int kAuthorCount = 31;
extern const AuthorInfo AuthorTable[kAuthorCount];

// The name as the catalogues write it: the display text without its leading blanks.
std::string_view CatalogueName(const AuthorInfo& author);

}  // namespace authors
