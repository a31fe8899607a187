// Turns a text kept in UTF-8 into the code page 437 text file the program reads.
#pragma once

#include <string>
#include <string_view>

namespace dos_texts {

inline constexpr std::size_t kMaxLineLength = 80;

struct DosText {
  std::string bytes;    // CP437, every line ending in CR LF
  std::string problem;  // empty when the text could be converted
};

// Lines end at LF (a CR before it is dropped); a leading byte order mark is dropped. A line
// longer than 80 characters, or with a character the code page lacks, is a problem.
DosText ToDosText(std::string_view utf8);

}  // namespace dos_texts
