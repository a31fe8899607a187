#include "viewer/document.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/cp437.h"
#include "platform/program_end.h"

namespace viewer {

std::array<LineBlock*, kMaxDocumentLines + 1> DocumentLines{};
int DocumentLineCount = 0;

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kLineBufferSize = 255;

void StoreLine(int n, std::string_view line) {
  auto* block = new (std::nothrow) LineBlock;
  if (block == nullptr) platform::RunError(platform::kOutOfMemory, "");
  std::memset(block->text, ' ', kLineWidth);
  std::memcpy(block->text, line.data(), std::min<std::size_t>(line.size(), kLineWidth));
  DocumentLines[n] = block;
  DocumentLineCount = n;
}

}  // namespace

void LoadDocument(std::string_view raw) {
  std::string converted = cp437::FromUtf8IfUtf8(raw);
  std::string_view bytes = converted;
  std::size_t pos = 0;
  int n = 0;
  do {
    std::size_t end = pos;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != kCtrlZ) ++end;
    std::string_view line = bytes.substr(pos, end - pos);
    StoreLine(++n, line.substr(0, kLineBufferSize));
    pos = end;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n' && (pos == end || bytes[pos - 1] == '\r')) ++pos;
  } while (pos < bytes.size() && bytes[pos] != kCtrlZ && n < kMaxDocumentLines);
}

void FreeDocument() {
  for (int n = 1; n <= DocumentLineCount; ++n) {
    delete DocumentLines[n];
    DocumentLines[n] = nullptr;
  }
  DocumentLineCount = 0;
}

}  // namespace viewer
