// The texts shipped in data/DATEN: each is the CP437 form of its source under tools/texts, and
// every author and every cycle has its file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "authors/author_table.h"
#include "cp437/cp437.h"
#include "cycles/cycle_tables.h"
#include "dos_texts/dos_text.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(VESKAR_SOURCE_DIR) / "tools/texts";
const fs::path kDaten = fs::path(VESKAR_SOURCE_DIR) / "data/DATEN";

std::string ReadFile(const fs::path& path) {
  // Read in binary so that the CR LF checks see the real bytes. A file that cannot be opened comes
  // back empty.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As the program reads it: CP437, not UTF-8, lines of at most 80 characters ending in CR LF.
void ExpectDosText(const fs::path& path) {
  std::string bytes = ReadFile(path);
  // A fatal check in this helper leaves the helper alone; the calling test goes on with its next
  // step.
  ASSERT_FALSE(bytes.empty()) << path;
  EXPECT_EQ(cp437::FromUtf8IfUtf8(bytes), bytes) << path << " is UTF-8";
  EXPECT_TRUE(bytes.ends_with("\r\n")) << path;
  std::size_t start = 0;
  for (int line = 1; start < bytes.size(); ++line) {
    std::size_t end = bytes.find("\r\n", start);
    // Must be fatal: with npos as the end, the loops below would run past the text.
    ASSERT_NE(end, std::string::npos) << path << " line " << line;
    // The line's length leaves out CR LF, so a line may hold 80 characters and its line end
    // besides.
    EXPECT_LE(end - start, 80u) << path << " line " << line;
    // This also catches a lone CR or LF inside a line, as both are below 0x20.
    for (std::size_t i = start; i < end; ++i)
      ASSERT_GE(static_cast<unsigned char>(bytes[i]), 0x20) << path << " line " << line;
    start = end + 2;
  }
}

int LineCount(const std::string& bytes) {
  int lines = 0;
  // Counts the CR LF pairs. That equals the number of lines only if the text ends in CR LF, which
  // ExpectDosText checks before this is used.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
  return lines;
}

TEST(DatenTexts, EachIsTheConvertedSource) {
  int sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    if (!entry.is_regular_file()) continue;
    ++sources;
    // The path below the source folder is used again below DATEN, so a source must have the same
    // folder and name as its converted file.
    fs::path relative = fs::relative(entry.path(), kSources);
    dos_texts::DosText text = dos_texts::ToDosText(ReadFile(entry.path()));
    EXPECT_EQ(text.problem, "") << relative;
    // A converted file that does not exist reads as empty and so differs from any source that
    // yields bytes.
    EXPECT_EQ(ReadFile(kDaten / relative), text.bytes)
        << relative << " differs from its source: cmake --build build --target dos_texts";
  }
  // With no source found the loop would check nothing and the test would pass.
  EXPECT_GT(sources, 0);
}

TEST(DatenTexts, EveryAuthorHasABiographyThatNamesTheAuthor) {
  int longerThanAScreen = 0;
  for (const auto& author : authors::AuthorTable) {
    fs::path path = kDaten / "AUTOREN" / (std::string(author.stem) + ".TXT");
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    ExpectDosText(path);
    std::string bytes = ReadFile(path);
    // Looks at the first line alone, up to the first CR LF; the name further down does not count.
    // The file and the name are compared as CP437 bytes.
    EXPECT_NE(bytes.substr(0, bytes.find("\r\n")).find(authors::CatalogueName(author)), std::string::npos)
        << path << " does not start with the name shown";
    // The comparison adds 1 for a biography of 24 lines or more.
    longerThanAScreen += LineCount(bytes) > 23;
  }
  EXPECT_GE(longerThanAScreen, 2) << "some biographies scroll";
  int files = 0;
  // The loop above finds a missing file; this count finds one too many.
  for (const auto& entry : fs::directory_iterator(kDaten / "AUTOREN")) files += entry.is_regular_file();
  EXPECT_EQ(files, authors::kAuthorCount) << "a biography nobody can open";
}

// The caller gives the file name because the two series name their files differently.
void ExpectSummary(const cycles::CycleInfo& cycle, const std::string& name) {
  fs::path path = kDaten / "ZYKLEN" / name;
  ASSERT_TRUE(fs::is_regular_file(path)) << path;
  ExpectDosText(path);
  std::string bytes = ReadFile(path);
  // The search runs over the raw bytes, so neither the name nor the range may be broken across two
  // lines. A cycle from 1 to 49 would need "Romane 1 bis 49".
  EXPECT_NE(bytes.find(cycle.name), std::string::npos) << path << " does not name its cycle";
  std::string range = "Romane " + std::to_string(cycle.first) + " bis " + std::to_string(cycle.last);
  EXPECT_NE(bytes.find(range), std::string::npos) << path << " lacks \"" << range << "\"";
}

TEST(DatenTexts, EveryCycleHasASummaryWithItsNameAndNovels) {
  for (const auto& cycle : cycles::SeriesACycles) {
    char name[16];
    // Cycle 7 gives ZYKLUS07.TXT, 12 characters and the closing zero, which fits the 16 bytes.
    std::snprintf(name, sizeof name, "ZYKLUS%02d.TXT", cycle.number);
    ExpectSummary(cycle, name);
  }
  for (const auto& cycle : cycles::SeriesBCycles)
    ExpectSummary(cycle, std::string("ZYKLUS_") + cycle.key + ".TXT");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kDaten / "ZYKLEN")) files += entry.is_regular_file();
  // 26 cycles of series A and 9 of series B.
  EXPECT_EQ(files, 35);
}

}  // namespace
