/*
 * Converts text between code page 437 and UTF-8. Both directions rest on kTable, read directly for
 * output and through a reversed table, built on first use, for input.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <vector>

namespace cp437 {

// The table reaches up to the largest code point in kTable; anything beyond it gives -1 without a
// lookup.
int FromUnicodeByTable(char32_t cp) {
  static const std::vector<short> bytes = [] {
    std::vector<short> table(*std::ranges::max_element(kTable) + 1, -1);
    for (char32_t c = 0; c < table.size(); ++c) table[c] = static_cast<short>(FromUnicode(c));
    return table;
  }();
  return cp < bytes.size() ? bytes[cp] : -1;
}

void AppendUtf8(std::string& out, unsigned char byte) {
  char32_t cp = kTable[byte];
  if (cp == 0) cp = U' ';
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // U+2500, for example, becomes E2 94 80.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ToUtf8(std::string_view cp437Text) {
  std::string out;
  out.reserve(cp437Text.size());
  for (char c : cp437Text) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

// The first pass only checks: one invalid sequence, or nothing but ASCII, returns the bytes
// unchanged. Otherwise each character becomes one byte, with '?' where the code page has none.
std::string FromUtf8IfUtf8(std::string_view bytes) {
  bool nonAscii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    long cp = DecodeUtf8(bytes, i);
    if (cp < 0) return std::string(bytes);
    nonAscii |= cp >= 0x80;
  }
  if (!nonAscii) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // an editor's byte order mark
  for (std::size_t i = start; i < bytes.size();) {
    int b = FromUnicodeByTable(static_cast<char32_t>(DecodeUtf8(bytes, i)));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace cp437
