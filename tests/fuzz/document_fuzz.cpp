// Any bytes make a document of 1 to 15,000 lines of exactly 80 characters, nothing leaks, and
// the same bytes read in pieces of any size make the same document as read at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/document.h"

namespace {

std::vector<std::string> TakeDocument() {
  if (viewer::DocumentLineCount < 1 || viewer::DocumentLineCount > viewer::kMaxDocumentLines) std::abort();
  std::vector<std::string> lines;
  for (int n = 1; n <= viewer::DocumentLineCount; ++n) {
    const viewer::LineBlock* block = viewer::DocumentLines[n];
    if (block == nullptr) std::abort();
    lines.emplace_back(block->text, viewer::kLineWidth);
  }
  viewer::FreeDocument();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  viewer::LoadDocument(bytes);
  std::vector<std::string> whole = TakeDocument();

  // The first byte chooses the piece sizes, as a file read might cut the text.
  std::size_t step = size == 0 ? 1 : 1 + data[0] % 13;
  viewer::DocumentReader reader;
  for (std::size_t pos = 0; pos < size; pos += step, step = step % 13 + 1)
    if (!reader.Take(bytes.substr(pos, step))) break;
  reader.Finish();
  if (TakeDocument() != whole) std::abort();
  return 0;
}
