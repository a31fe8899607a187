#include "viewer/document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dos/dos_files.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"

namespace {

using testing_support::WorkDir;

// The table's lines without their trailing blanks; the table is given back.
std::vector<std::string> TakeTable() {
  std::vector<std::string> lines;
  for (int n = 1; n <= viewer::DocumentLineCount; ++n) {
    std::string line(viewer::DocumentLines[n]->text, viewer::kLineWidth);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  viewer::FreeDocument();
  return lines;
}

std::vector<std::string> ReadInPieces(std::string_view bytes, std::size_t pieceSize) {
  viewer::DocumentReader reader;
  for (std::size_t pos = 0; pos < bytes.size(); pos += pieceSize)
    if (!reader.Take(bytes.substr(pos, pieceSize))) break;
  reader.Finish();
  return TakeTable();
}

std::string NumberedLines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += "Zeile " + std::to_string(n) + "\r\n";
  return text;
}

// Every write into a line goes through Put, so none can pass the block's 80 bytes.
TEST(Document, ALineTakesNothingPastItsEightiethColumn) {
  struct Case {
    std::size_t at;
    std::string_view bytes;
    std::string line;
  } cases[] = {
      {0, "ab", "ab"},
      {78, "abcd", std::string(78, '.') + "ab"},
      {79, "x", std::string(79, '.') + "x"},
      {80, "x", std::string(80, '.')},
      {500, "x", std::string(80, '.')},
  };
  for (const Case& c : cases) {
    struct {
      viewer::LineBlock block;
      char after[8];
    } guarded{};
    std::memset(guarded.block.text, '.', viewer::kLineWidth);
    std::memset(guarded.after, '-', sizeof guarded.after);
    guarded.block.Put(c.at, c.bytes);
    std::string line(guarded.block.text, viewer::kLineWidth);
    EXPECT_EQ(line.substr(0, c.line.size()), c.line) << c.at;
    EXPECT_EQ(std::string(guarded.after, sizeof guarded.after), "--------") << c.at;
  }
}

TEST(Document, LinesEndsAndReadingsWhateverThePiecesTheFileComesIn) {
  const std::string longLine(100, 'a');
  std::string umlauts;
  for (int i = 0; i < 90; ++i) umlauts += "\xC3\xA4";
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"eins\x1A"
       "zwei",
       {"eins"}},
      {"eins\r\n\x1A"
       "zwei\r\n",
       {"eins"}},
      {longLine + "\r\nx", {longLine.substr(0, 80), "x"}},
      {"mit\tTab", {"mit\tTab"}},
      {"Gr\xC3\xBC\xC3\x9F"
       "e\r\n",
       {"Gr\x81\xE1"
        "e"}},
      {"\xEF\xBB\xBFK\xC3\xA4se\r\n\xEF\xBB\xBFzwei", {"K\x84se", "?zwei"}},  // only the first mark goes
      {"\xEF\xBB\xBFHallo", {"Hallo"}},
      {"Gr\x81\xE1"
       "e",
       {"Gr\x81\xE1"
        "e"}},                                        // CP437 already
      {"\xE2\x82\xAC 5", {"? 5"}},                    // not in the code page
      {umlauts + "\r\n", {std::string(80, '\x84')}},  // 80 characters, not bytes
      {"K\xC3\r\n\xA4se", {"K\xC3", "\xA4se"}},       // a sequence cut by a line end
      // An arrow in UTF-8 is the code page's arrow glyph, not a Ctrl-Z that ends the text.
      {"Pfeil \xE2\x86\x92 hier\r\nweiter", {"Pfeil \x1A hier", "weiter"}},
      // What stands after the end of the text has no say in how it is read.
      {"K\xC3\xA4se\x1A\xFF", {"K\x84se"}},
      // The unshown rest of a long line was read, and it is not UTF-8.
      {longLine + "\xFF\r\nK\xC3\xA4se", {longLine.substr(0, 80), "K\xC3\xA4se"}},
  };
  for (const Case& c : cases)
    for (std::size_t piece :
         {c.bytes.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}})
      EXPECT_EQ(ReadInPieces(c.bytes, piece), c.lines)
          << testing::PrintToString(c.bytes) << " in pieces of " << piece;
}

TEST(Document, ReadingStopsAfterLine15000AndWhatFollowsIsNotJudged) {
  std::string text =
      "Gr\xC3\xBC\xC3\x9F"
      "e\r\n" +
      NumberedLines(2, 15000);
  viewer::DocumentReader reader;
  EXPECT_FALSE(reader.Take(text + "Zeile 15001 \xFF\r\n")) << "the text is complete";
  reader.Finish();
  std::vector<std::string> lines = TakeTable();
  ASSERT_EQ(lines.size(), 15000u);
  EXPECT_EQ(lines.front(),
            "Gr\x81\xE1"
            "e")
      << "read as UTF-8";
  EXPECT_EQ(lines.back(), "Zeile 15000");

  viewer::DocumentReader shorter;
  EXPECT_TRUE(shorter.Take(NumberedLines(1, 14999)));
  EXPECT_FALSE(shorter.Take("Zeile 15000\r"));
  shorter.Finish();
  EXPECT_EQ(TakeTable().size(), 15000u);
}

TEST(Document, AFileIsReadOnlyUpToItsLastLine) {
  WorkDir dir;
  std::string line(300, 'x');
  std::string text;
  for (int n = 1; n <= 15000; ++n) text += std::to_string(n) + line + "\r\n";
  dir.Write("DATEN/GROSS.TXT", text + std::string(1 << 20, 'y'));
  int pieces = 0;
  viewer::DocumentReader reader;
  // A long read shows the screen as it goes, so it reads on a host.
  hosts::RunScript(hosts::Script(), [&] {
    dos::ReadFileInPieces("DATEN\\GROSS.TXT", [&](std::string_view piece) {
      ++pieces;
      return reader.Take(piece);
    });
  });
  reader.Finish();
  std::vector<std::string> lines = TakeTable();
  ASSERT_EQ(lines.size(), 15000u);
  EXPECT_EQ(lines.back(), ("15000" + line).substr(0, 80));
  EXPECT_LE(static_cast<std::size_t>(pieces) * 65536, text.size() + 65536)
      << "the megabyte after it stays unread";

  hosts::RunScript(hosts::Script(), [] { viewer::LoadDocumentFile("DATEN\\GROSS.TXT"); });
  EXPECT_EQ(TakeTable(), lines);
}

}  // namespace
