// A text document as the viewer holds it: up to 15,000 lines of exactly 80 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace viewer {

inline constexpr int kMaxDocumentLines = 15000;
inline constexpr int kLineWidth = 80;

struct LineBlock {
  std::uint8_t length = kLineWidth;
  char text[kLineWidth];
};

// Entry n (from 1) is line n; blocks exist only while a document is loaded.
extern std::array<LineBlock*, kMaxDocumentLines + 1> DocumentLines;
extern int DocumentLineCount;

// Reads the lines of a file's bytes into the table. A line ends at CR LF, LF or CR, the text
// at its end or a Ctrl-Z; at least one line is read. A file that is UTF-8 with umlauts is
// turned into CP437 first. Ends the program with 203 when no block can be had.
void LoadDocument(std::string_view bytes);
void FreeDocument();

}  // namespace viewer
