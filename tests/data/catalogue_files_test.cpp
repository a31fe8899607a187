// The committed catalogues: what the maker writes, in the record format the program reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "authors/author_table.h"
#include "catalogue_maker/data_maker.h"
#include "cp437/cp437.h"
#include "cycles/cycle_tables.h"
#include "data/data_files.h"
#include "support/fixtures.h"

namespace {

using data_files::Record;
using data_files::Records;

const std::vector<std::string> kCatalogues = {"KV-HEFTE.DAT", "KV-ROMAN.DAT", "ZE-HEFTE.DAT"};

TEST(CatalogueFiles, AreWhatTheMakerWritesFromTheSources) {
  testing_support::WorkDir dir;
  // Runs the maker afresh into a temporary folder, so the committed files are compared but not
  // touched.
  catalogue_maker::MakeData(data_files::kTextsDir, dir.Path());
  std::vector<std::string_view> names(catalogue_maker::kRecordFiles.begin(),
                                      catalogue_maker::kRecordFiles.end());
  names.insert(names.end(), catalogue_maker::kListFiles.begin(), catalogue_maker::kListFiles.end());
  for (std::string_view name : names) {
    std::string made = data_files::Read(std::filesystem::path(dir.Path()) / name);
    std::string committed = data_files::Read(data_files::kDataDir / name);
    // Read gives an empty string for a file it cannot open, so without this a file absent on both
    // sides would compare as equal.
    ASSERT_FALSE(made.empty()) << name;
    // With both ends given, mismatch stops at the end of the shorter text. If the committed file
    // is merely cut off after 82 bytes, the position reported is 82.
    auto [differs, unused] = std::mismatch(made.begin(), made.end(), committed.begin(), committed.end());
    EXPECT_TRUE(made == committed) << name << " differs from byte " << (differs - made.begin())
                                   << "; regenerate with: cmake --build build --target catalogue_data";
  }
}

TEST(CatalogueFiles, HoldWholeRecordsInTheirNumbers) {
  // A size that is no multiple of 82 has to be caught here, because Records drops an incomplete
  // record at the end without a word.
  for (const std::string& name : kCatalogues)
    EXPECT_EQ(data_files::Read(data_files::kDataDir / name).size() % 82, 0u) << name;
  // Series A runs past the end of the cycle table, so the running cycle and the reports after 1752 show.
  EXPECT_GE(Records("KV-HEFTE.DAT").size(), 1800u);
  EXPECT_GE(Records("KV-ROMAN.DAT").size(), 200u);
  EXPECT_EQ(Records("ZE-HEFTE.DAT").size(), 850u);
}

TEST(CatalogueFiles, FieldsStayInTheirLengthsWithZerosBehind) {
  for (const std::string& name : kCatalogues)
    for (const Record& r : Records(name)) {
      // A record is a length byte, 50 bytes of title, a length byte and 30 bytes of author: 1 + 50
      // + 1 + 30 = 82. The author's length is thus at 51 and its text at 52. The casts keep a
      // length byte above 127 from becoming negative where char is signed.
      auto titleLength = static_cast<unsigned char>(r.bytes[0]);
      auto authorLength = static_cast<unsigned char>(r.bytes[51]);
      // These four are fatal because the lines below count on them: a title length of 51 would
      // make 50 - titleLength negative and ask for a huge string, and an empty text has no front
      // or back.
      ASSERT_GE(titleLength, 1) << name << " " << r.novel;
      ASSERT_LE(titleLength, 50) << name << " " << r.novel;
      ASSERT_GE(authorLength, 1) << name << " " << r.novel;
      ASSERT_LE(authorLength, 30) << name << " " << r.novel;
      // A title of 12 bytes lies at 1 to 12, so the 38 bytes from 13 to 50 must be zero.
      EXPECT_EQ(r.bytes.substr(1 + titleLength, 50 - titleLength), std::string(50 - titleLength, '\0'))
          << name << " " << r.novel;
      EXPECT_EQ(r.bytes.substr(52 + authorLength), std::string(30 - authorLength, '\0'))
          << name << " " << r.novel;
      for (const std::string& text : {r.title, r.author}) {
        // Without the cast an umlaut, a byte above 0x7F, could be negative as a char and be taken
        // for a control character.
        EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            << name << " " << r.novel;
        EXPECT_NE(text.front(), ' ') << name << " " << r.novel;
        EXPECT_NE(text.back(), ' ') << name << " " << r.novel;
      }
    }
}

TEST(CatalogueFiles, SomeTitlesAndAuthorsFillTheirFieldsAndUmlautsAreCodePage437) {
  std::string all;
  for (const std::string& name : kCatalogues) {
    auto records = Records(name);
    // Each catalogue must have a title of the full 50 bytes, while the full 30-byte author below
    // may come from whichever catalogue has one.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const Record& r) {
      return r.title.size() == 50;
    })) << name;
    for (const Record& r : records) all += r.title + r.author;
  }
  bool fullAuthor = false;
  for (const std::string& name : kCatalogues)
    for (const Record& r : Records(name)) fullAuthor |= r.author.size() == 30;
  EXPECT_TRUE(fullAuthor);
  for (std::string_view letter : {"ä"_cp, "ö"_cp, "ü"_cp, "ß"_cp, "Ü"_cp})
    EXPECT_NE(all.find(letter), std::string::npos) << cp437::ToUtf8(letter);
  // The conversion must hand the text back unchanged; a change would mean that the CP437 bytes
  // also formed valid UTF-8.
  EXPECT_EQ(cp437::FromUtf8IfUtf8(all), all) << "the texts would be taken as UTF-8";
}

TEST(CatalogueFiles, JointNovelsNameBothSurnamesAndNoOtherNovelDoes) {
  // Keyed by file and novel number. A joint novel added to a catalogue needs its entry here, since
  // a novel without one must not have " & " in its author.
  const std::map<std::pair<std::string, int>, std::string> joint = {
      {{"KV-HEFTE.DAT", 1300}, "Brennecke & Dornfeld"},
      {{"KV-HEFTE.DAT", 1391}, "Dornfeld & Haberland"},
      {{"ZE-HEFTE.DAT", 850}, "Iversen & Haberland"},
  };
  for (const std::string& name : kCatalogues)
    for (const Record& r : Records(name)) {
      auto expected = joint.find({name, r.novel});
      if (expected != joint.end())
        EXPECT_EQ(r.author, expected->second) << name << " " << r.novel;
      else
        EXPECT_EQ(r.author.find(" & "), std::string::npos) << name << " " << r.novel;
    }
}

// Collects the authors of novels written alone. Joint novels are left out because they carry bare
// surnames, which would count as further authors.
std::set<std::string> AuthorsOf(const std::string& name) {
  std::set<std::string> authors;
  for (const Record& r : Records(name))
    if (r.author.find(" & ") == std::string::npos) authors.insert(r.author);
  return authors;
}

TEST(CatalogueFiles, CoAuthorsWriteNovelsOfTheirOwnUnderTheSameName) {
  auto seriesA = AuthorsOf("KV-HEFTE.DAT");
  auto seriesB = AuthorsOf("ZE-HEFTE.DAT");
  for (const char* coAuthor : {"K. H. Brennecke", "Walter Dornfeld", "Ines Haberland"})
    EXPECT_TRUE(seriesA.contains(coAuthor)) << coAuthor;
  for (const char* coAuthor : {"Sven Iversen", "Ines Haberland"})
    EXPECT_TRUE(seriesB.contains(coAuthor)) << coAuthor;
}

TEST(CatalogueFiles, AuthorsAreTheDirectoryAndAFewMore) {
  std::set<std::string> all;
  // merge moves in the names not yet present; duplicates stay behind in the temporary set and go
  // with it.
  for (const std::string& name : kCatalogues) all.merge(AuthorsOf(name));
  std::set<std::string> directory;
  for (const auto& author : authors::AuthorTable) directory.emplace(authors::CatalogueName(author));
  for (const std::string& name : directory) EXPECT_TRUE(all.contains(name)) << cp437::ToUtf8(name);
  std::vector<std::string> others;
  // set_difference needs both ranges sorted the same way, which the two sets provide. It leaves
  // the catalogue authors that the directory lacks.
  std::set_difference(all.begin(), all.end(), directory.begin(), directory.end(), std::back_inserter(others));
  EXPECT_GE(others.size(), 2u);
  EXPECT_LE(others.size(), 6u);
  EXPECT_TRUE(std::any_of(others.begin(), others.end(), [](const std::string& n) { return n.size() == 30; }));
}

TEST(CatalogueFiles, EachCycleOpensWithANovelOfItsName) {
  auto seriesA = Records("KV-HEFTE.DAT");
  auto seriesB = Records("ZE-HEFTE.DAT");
  // Records are in novel order from 1, so novel n is at index n - 1.
  for (const auto& cycle : cycles::SeriesACycles) EXPECT_EQ(seriesA[cycle.first - 1].title, cycle.name);
  for (const auto& cycle : cycles::SeriesBCycles) EXPECT_EQ(seriesB[cycle.first - 1].title, cycle.name);
}

// The statistics keep the names seen so far in two texts of 255 characters and find a name anywhere
// in them; a whole file must therefore have few enough names, none hidden inside the others.
TEST(CatalogueFiles, AWholeFileStatisticsRunTellsEveryAuthorApart) {
  for (const std::string& name : kCatalogues) {
    // A vector and not a set, because the names must stay in the order in which the file first
    // shows them.
    std::vector<std::string> seen;
    for (const Record& r : Records(name))
      if (r.author.find(" & ") == std::string::npos &&
          std::find(seen.begin(), seen.end(), r.author) == seen.end())
        seen.push_back(r.author);
    std::string joined;
    for (const std::string& author : seen) joined += author;
    EXPECT_LT(seen.size(), 50u) << name;
    // The bound is 254 + 255 - 60 = 449 bytes, the room of the two texts less a full 30-byte
    // author name for each.
    EXPECT_LE(joined.size(), 254u + 255u - 2 * 30u) << name;
    std::size_t at = 0;
    for (const std::string& author : seen) {
      // find gives the first hit, which must be the place where this name was appended. With the
      // names AB, BC and BB the joined text is ABBCBB: BB is expected at 4 but found at 1, across
      // the joint of the first two, and would pass for already seen.
      EXPECT_EQ(joined.find(author), at) << name << ": " << cp437::ToUtf8(author);
      at += author.size();
    }
  }
}

}  // namespace
