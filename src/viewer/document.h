// A text document as the viewer holds it: up to 15,000 lines of exactly 80 characters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"

namespace viewer {

inline constexpr int kMaxDocumentLines = 15000;
inline constexpr int kLineWidth = 80;

struct LineBlock {
  char text[kLineWidth];

  // Writes the bytes from column `at` (0 is the first) on; what would pass the line's end is dropped.
  void Put(std::size_t at, std::string_view bytes);
};

// Entry n (from 1) is line n; blocks exist only while a document is loaded.
extern std::array<LineBlock*, kMaxDocumentLines + 1> DocumentLines;
extern int DocumentLineCount;

// Reads a document piece by piece as the file gives it, keeping only what the table can show.
// A line ends at CR LF, LF or CR, the text at its end or a Ctrl-Z; at least one line is read.
// The text is taken as UTF-8 (and turned into CP437, without a leading byte order mark) when
// all that was read of it, up to its last line, is valid UTF-8 with umlauts; what stands after
// its last line is never read.
// The table must be empty when a reader starts.
class DocumentReader {
 public:
  // Takes the next bytes; false once the text has ended (a Ctrl-Z or its 15,000th line), so
  // the rest of the file need not be read.
  bool Take(std::string_view piece);
  // Completes the table. A block that cannot be had ends the program with 203.
  void Finish();

 private:
  void StartLine();
  void KeepText(std::string_view text);
  void KeepUtf8(std::string_view text);
  void EndLine(char end);
  void DropUtf8Reading();

  // The table holds each line as CP437. Lines with non-ASCII characters also get their UTF-8
  // reading here, kept until the judge rules it out; the other lines read the same either way.
  std::vector<std::unique_ptr<LineBlock>> utf8Lines_;
  cp437::Utf8Judge judge_;
  cp437::Utf8Decoder lineDecoder_;
  std::size_t bytesKept_ = 0;  // of the current line, as CP437
  std::size_t charsKept_ = 0;  // of the current line, as UTF-8
  bool atStart_ = true;        // before the first character, where a byte order mark may stand
  bool lineOpen_ = false;
  bool afterCr_ = false;
  bool ended_ = false;
};

void LoadDocument(std::string_view bytes);
// Reads the file piece by piece; a file that cannot be read ends the program with its number.
void LoadDocumentFile(std::string_view dosPath);
void FreeDocument();

}  // namespace viewer
