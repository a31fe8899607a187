/*
 * Splits bytes into the shared line table and keeps two readings side by side, CP437 in the table
 * and UTF-8 in the reader's own blocks, until the text shows which one holds. Take cuts each piece
 * into text and line ends; the flags and the decoder live in the reader, so a piece may stop
 * inside a CR LF or a character. Finish copies the UTF-8 blocks over the table or leaves it alone,
 * and FreeDocument empties it for the next load.
 */
#include "viewer/document.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "dos/dos_files.h"
#include "machine/program_end.h"

namespace viewer {

std::array<LineBlock*, kMaxDocumentLines + 1> DocumentLines{};
int DocumentLineCount = 0;

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::string_view kLineEnds = "\r\n\x1A";
constexpr long kByteOrderMark = 0xFEFF;

LineBlock* BlankBlock() {
  auto* block = new (std::nothrow) LineBlock;
  if (block == nullptr) machine::RunError(machine::kOutOfMemory, "");
  std::memset(block->text, ' ', kLineWidth);
  return block;
}

}  // namespace

void LineBlock::Put(std::size_t at, std::string_view bytes) {
  // Keeps the unsigned kLineWidth - at from wrapping; with at 78, five bytes write two.
  if (at >= kLineWidth) return;
  std::memcpy(text + at, bytes.data(), std::min(bytes.size(), kLineWidth - at));
}

bool DocumentReader::Take(std::string_view piece) {
  std::size_t pos = 0;
  while (pos < piece.size() && !ended_) {
    if (afterCr_) {
      afterCr_ = false;
      if (piece[pos] == '\n') {
        ++pos;
        continue;
      }
    }
    if (!lineOpen_) {
      if (DocumentLineCount > 0 && piece[pos] == kCtrlZ) {
        ended_ = true;
        break;
      }
      StartLine();
    }
    std::size_t end = std::min(piece.find_first_of(kLineEnds, pos), piece.size());
    KeepText(piece.substr(pos, end - pos));
    pos = end;
    if (end < piece.size()) EndLine(piece[pos++]);
  }
  // What follows the end is not part of the text, so it has no say in how the text is read.
  judge_.Take(piece.substr(0, pos));
  if (!judge_.Valid()) DropUtf8Reading();
  return !ended_;
}

void DocumentReader::StartLine() {
  DocumentLines[++DocumentLineCount] = BlankBlock();
  // One slot per line, so slot i belongs to line i + 1; it stays null while the line is pure
  // ASCII.
  if (judge_.Valid()) utf8Lines_.emplace_back();
  lineDecoder_ = {};
  bytesKept_ = charsKept_ = 0;
  lineOpen_ = true;
}

void DocumentReader::KeepText(std::string_view text) {
  DocumentLines[DocumentLineCount]->Put(bytesKept_, text);
  bytesKept_ = std::min(bytesKept_ + text.size(), static_cast<std::size_t>(kLineWidth));
  if (judge_.Valid()) KeepUtf8(text);
}

void DocumentReader::KeepUtf8(std::string_view text) {
  std::unique_ptr<LineBlock>& utf8 = utf8Lines_.back();
  for (std::size_t i = 0; i < text.size() && charsKept_ < kLineWidth; ++i) {
    long cp = lineDecoder_.Take(static_cast<unsigned char>(text[i]));
    if (cp == cp437::Utf8Decoder::kMore) continue;
    if (cp == cp437::Utf8Decoder::kMalformed) return;  // the judge rules this reading out
    bool mark = atStart_ && cp == kByteOrderMark;
    atStart_ = false;
    // So far the line was ASCII, so its bytes are its characters: in "Grüße" the ü first copies
    // "Gr". A byte order mark makes a block too, because the table line holds the mark's raw
    // bytes.
    if (cp >= 0x80 && utf8 == nullptr) {
      utf8.reset(BlankBlock());
      utf8->Put(0, {DocumentLines[DocumentLineCount]->text, charsKept_});
    }
    if (mark) continue;
    if (utf8 != nullptr) {
      int b = cp437::FromUnicode(static_cast<char32_t>(cp));
      const char shown = static_cast<char>(b < 0 ? '?' : b);
      utf8->Put(charsKept_, {&shown, 1});
    }
    ++charsKept_;
  }
}

void DocumentReader::EndLine(char end) {
  lineOpen_ = false;
  afterCr_ = end == '\r';
  ended_ = end == kCtrlZ || DocumentLineCount == kMaxDocumentLines;
}

void DocumentReader::Finish() {
  if (DocumentLineCount == 0) StartLine();
  if (judge_.IsUtf8())
    for (std::size_t i = 0; i < utf8Lines_.size(); ++i)
      if (utf8Lines_[i] != nullptr) std::memcpy(DocumentLines[i + 1]->text, utf8Lines_[i]->text, kLineWidth);
  DropUtf8Reading();
}

void DocumentReader::DropUtf8Reading() {
  utf8Lines_.clear();
  utf8Lines_.shrink_to_fit();
}

void LoadDocument(std::string_view bytes) {
  DocumentReader reader;
  reader.Take(bytes);
  reader.Finish();
}

void LoadDocumentFile(std::string_view dosPath) {
  DocumentReader reader;
  dos::ReadFileInPieces(dosPath, [&reader](std::string_view piece) { return reader.Take(piece); });
  reader.Finish();
}

void FreeDocument() {
  for (int n = 1; n <= DocumentLineCount; ++n) {
    delete DocumentLines[n];
    DocumentLines[n] = nullptr;
  }
  DocumentLineCount = 0;
}

}  // namespace viewer
