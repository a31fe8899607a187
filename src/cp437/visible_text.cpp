#include "cp437/visible_text.h"

#include <cstdio>

#include "cp437/cp437.h"

namespace cp437 {
namespace {

struct Range {
  long first;
  long last;
};

// Control codes, and the characters Unicode calls default ignorable or that break lines or
// turn the writing direction.
constexpr Range kHidden[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool Hidden(long cp) {
  for (const Range& range : kHidden)
    if (cp >= range.first && cp <= range.last) return true;
  return false;
}

void AppendHex(std::string& out, const char* format, unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  out += text;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    long cp = cp437::DecodeUtf8(text, i);
    if (cp < 0) {
      i = start + 1;  // the next byte may start a sequence of its own
      AppendHex(out, "<0x%02X>", static_cast<unsigned char>(text[start]));
    } else if (Hidden(cp)) {
      AppendHex(out, "<U+%04lX>", static_cast<unsigned long>(cp));
    } else {
      out += text.substr(start, i - start);
    }
  }
  return out;
}

}  // namespace cp437
