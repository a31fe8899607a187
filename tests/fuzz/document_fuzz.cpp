// Any bytes make a document of 1 to 15,000 lines of exactly 80 characters, and nothing leaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "viewer/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viewer::LoadDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  if (viewer::DocumentLineCount < 1 || viewer::DocumentLineCount > viewer::kMaxDocumentLines) std::abort();
  for (int n = 1; n <= viewer::DocumentLineCount; ++n)
    if (viewer::DocumentLines[n] == nullptr || viewer::DocumentLines[n]->length != viewer::kLineWidth) std::abort();
  viewer::FreeDocument();
  return 0;
}
