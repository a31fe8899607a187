/*
 * Converts text between CP437 and UTF-8. Going out, each byte is looked up in kTable and encoded;
 * coming in, code points are decoded and mapped back through a table built on the first call.
 * Utf8Judge tells beforehand whether a text needs the second way.
 */
#include "cp437/cp437.h"

#include <algorithm>
#include <vector>

namespace cp437 {

int FromUnicodeByTable(char32_t cp) {
  static const std::vector<short> bytes = [] {
    // Ends at the largest code point in kTable; the size check below answers -1 for anything
    // higher.
    std::vector<short> table(*std::ranges::max_element(kTable) + 1, -1);
    for (char32_t c = 0; c < table.size(); ++c) table[c] = static_cast<short>(FromUnicode(c));
    return table;
  }();
  return cp < bytes.size() ? bytes[cp] : -1;
}

// Byte 0x81 stands for U+00FC and is written as 0xC3 0xBC; byte 0 comes out as a space.
void AppendUtf8(std::string& out, unsigned char byte) {
  char32_t cp = kTable[byte];
  if (cp == 0) cp = U' ';
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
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

void Utf8Judge::Take(std::string_view piece) {
  for (char c : piece) {
    if (!valid_) return;
    long result = decoder_.Take(static_cast<unsigned char>(c));
    if (result == Utf8Decoder::kMalformed) valid_ = false;
    // kMore and kMalformed are negative, so only a completed character from 0x80 up counts.
    nonAscii_ |= result >= 0x80;
  }
}

std::string FromUtf8(std::string_view utf8, std::size_t limit) {
  std::string out;
  out.reserve(std::min(utf8.size(), limit));
  // The limit counts converted characters, not UTF-8 bytes.
  for (std::size_t i = 0; i < utf8.size() && out.size() < limit;) {
    long cp = DecodeUtf8(utf8, i);
    int b = cp < 0 ? -1 : FromUnicodeByTable(static_cast<char32_t>(cp));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

std::string FromUtf8IfUtf8(std::string_view bytes) {
  Utf8Judge judge;
  judge.Take(bytes);
  if (!judge.IsUtf8()) return std::string(bytes);
  // The mark itself counts as non-ASCII, so plain ASCII behind one gets here too and loses it.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return FromUtf8(bytes);
}

}  // namespace cp437
