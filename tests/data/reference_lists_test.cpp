// The committed reference lists: one screen line per text line, code page 437, and in step with
// the catalogues.
#include <gtest/gtest.h>

#include <regex>

#include "catalogue_maker/data_maker.h"
#include "collections/novel_dates.h"
#include "cp437/cp437.h"
#include "data/data_files.h"

namespace {

using data_files::Records;

TEST(ReferenceLists, AreLongerThanAPageAndFitTheScreenInCodePage437) {
  for (std::string_view name : catalogue_maker::kListFiles) {
    std::string text = data_files::Read(data_files::kDataDir / name);
    ASSERT_TRUE(text.ends_with("\r\n")) << name;
    auto lines = data_files::Lines(text);
    // A list has to have at least 24 lines to run past one page of 23.
    EXPECT_GT(lines.size(), 23u) << name;
    bool umlaut = false;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 80u) << name << ": " << cp437::ToUtf8(line);
      for (char c : line) {
        // As a plain char an umlaut could be negative and would fail the first check and miss the
        // second.
        auto byte = static_cast<unsigned char>(c);
        EXPECT_GE(byte, 0x20) << name << ": " << cp437::ToUtf8(line);
        umlaut |= byte >= 0x80;
      }
    }
    // Without a byte from the upper half the file would be plain ASCII, and the code page check
    // that follows would prove nothing.
    EXPECT_TRUE(umlaut) << name;
    EXPECT_EQ(cp437::FromUtf8IfUtf8(text), text) << name << " would be taken as UTF-8";
  }
}

TEST(ReferenceLists, ReportListHoldsEveryReportOfTheCatalogueAtItsNovel) {
  // Report number, novel number, two blanks, title: "  1  752  Titel" gives 1 and 752. Headings
  // and blank lines do not match and are passed over.
  const std::regex row(R"(^ *([0-9]+) +([0-9]+)  (\S.*)$)");
  std::vector<std::pair<long, int>> listed;
  for (const std::string& line : data_files::Lines(data_files::Read(data_files::kDataDir / "KVR.TXT"))) {
    std::smatch m;
    if (std::regex_match(line, m, row)) listed.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
  }
  // Built in rising novel order, so the comparison below also holds the list to that order. Novels
  // for which ReportNumber gives no value are left out.
  std::vector<std::pair<long, int>> expected;
  const int count = static_cast<int>(Records("KV-HEFTE.DAT").size());
  for (int novel = 1; novel <= count; ++novel)
    if (auto report = collections::ReportNumber(novel)) expected.emplace_back(*report, novel);
  EXPECT_EQ(listed, expected);
  // Fatal, because front() below needs an element.
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), std::make_pair(1L, 752));
}

// A row that ends in a novel number, two blanks and text names that novel's title.
TEST(ReferenceLists, NovelRowsNameTheTitlesOfTheCatalogues) {
  // What stands before the number must end in a non-digit, so the number is taken whole: "A 1234
  // Titel" gives 1234 and not 234, and a number of five digits does not match.
  const std::regex row(R"(^(?:.*[^0-9])?([0-9]{1,4})  (\S.*)$)");
  const std::pair<const char*, const char*> lists[] = {
      {"KV-HARD.TXT", "KV-HEFTE.DAT"},
      {"VK.TXT", "KV-HEFTE.DAT"},
      {"ZE-HARD.TXT", "ZE-HEFTE.DAT"},
      {"ZE-ZEIT.TXT", "ZE-HEFTE.DAT"},
  };
  for (auto [list, catalogue] : lists) {
    auto records = Records(catalogue);
    int rows = 0;
    for (const std::string& line : data_files::Lines(data_files::Read(data_files::kDataDir / list))) {
      std::smatch m;
      if (!std::regex_match(line, m, row)) continue;
      int novel = std::stoi(m[1]);
      // Both bounds are fatal because the number is used as an index right below.
      ASSERT_GE(novel, 1) << list << ": " << cp437::ToUtf8(line);
      ASSERT_LE(novel, static_cast<int>(records.size())) << list << ": " << cp437::ToUtf8(line);
      // The second group is the whole rest of the line, so the title must be complete and nothing
      // may follow it.
      EXPECT_EQ(m[2].str(), records[novel - 1].title) << list << ": " << cp437::ToUtf8(line);
      ++rows;
    }
    // Guards against a changed layout: if the pattern no longer matched, no row would be compared
    // and the loop would pass.
    EXPECT_GT(rows, 23) << list;
  }
}

TEST(ReferenceLists, DrawingListsNameNovelsTheCataloguesHold) {
  const std::regex row(R"(^ *([0-9]+)  (\S.*)$)");
  // Takes the catalogue's record count as the highest novel number. The text after the number is
  // not compared with the title here.
  for (auto [list, count] : {std::pair{"KV-RISS.TXT", Records("KV-HEFTE.DAT").size()},
                             std::pair{"ZE-RISS.TXT", Records("ZE-HEFTE.DAT").size()}}) {
    int rows = 0;
    for (const std::string& line : data_files::Lines(data_files::Read(data_files::kDataDir / list))) {
      std::smatch m;
      if (!std::regex_match(line, m, row)) continue;
      EXPECT_LE(std::stoul(m[1]), count) << list << ": " << cp437::ToUtf8(line);
      ++rows;
    }
    EXPECT_GT(rows, 23) << list;
  }
}

}  // namespace
