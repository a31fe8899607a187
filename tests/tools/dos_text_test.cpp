#include "dos_texts/dos_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dos_texts::ToDosText;

TEST(DosText, ConvertsToCodePage437WithCrLf) {
  // LF and CR LF both become CR LF, and a missing last line end is added. The literals break
  // before an "e" because a hex escape would swallow it as a digit.
  struct Case {
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {"Größe\n",
       "Gr\x94\xE1"
       "e\r\n"},
      {"Zeile 1\r\nZeile 2\r\n", "Zeile 1\r\nZeile 2\r\n"},
      {"ohne Zeilenende", "ohne Zeilenende\r\n"},
      {"\n\nÄ\n", "\r\n\r\n\x8E\r\n"},
      {"\xEF\xBB\xBF"
       "»Zitat«\n",
       "\xAF"
       "Zitat\xAE\r\n"},
      {"╔═╗\n", "\xC9\xCD\xBB\r\n"},
      {"", ""},
      {std::string(80, 'x') + "\n", std::string(80, 'x') + "\r\n"},
      {std::string(79, 'x') + "ü\n", std::string(79, 'x') + "\x81\r\n"},
  };
  for (const Case& c : cases) {
    dos_texts::DosText text = ToDosText(c.utf8);
    EXPECT_EQ(text.problem, "") << c.utf8;
    EXPECT_EQ(text.bytes, c.bytes) << c.utf8;
  }
}

TEST(DosText, NamesTheLineThatCannotBeConverted) {
  // The width counts characters, not bytes: 79 x and "äö" make 81 and fail, while 79 x and "ü"
  // above make 80 and pass.
  struct Case {
    std::string utf8;
    std::string problem;
  } cases[] = {
      {"gut\n" + std::string(81, 'x') + "\n", "Zeile 2: länger als 80 Zeichen"},
      {"gut\ngut\n" + std::string(79, 'x') + "äö\n", "Zeile 3: länger als 80 Zeichen"},
      {"Preis 5 €\n", "Zeile 1: Zeichen außerhalb von Codepage 437"},
      {"„Zitat“\n", "Zeile 1: Zeichen außerhalb von Codepage 437"},
      {"a\tb\n", "Zeile 1: Zeichen außerhalb von Codepage 437"},
      {"Gr\x94\xE1"
       "e\n",
       "Zeile 1: Zeichen außerhalb von Codepage 437"},
      {"a\rb\n", "Zeile 1: Zeichen außerhalb von Codepage 437"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDosText(c.utf8).problem, c.problem) << c.utf8;
}

}  // namespace
