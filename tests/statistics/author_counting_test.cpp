/*
 * Checks how the novels in a range are credited to their authors. A run sets CurrentRange,
 * collects the names from the open collection file and then tallies them into the global Tally,
 * while TallyTotal works out the number of credits from the kind and the range alone. A joint
 * novel credits two fixed co-authors in place of its stored author. The parameterized cases
 * compare table and total for small files; the single tests cover the table limit, an oversized
 * length byte and the bounds of the range.
 */
#include "statistics/author_counting.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/collection_file.h"
#include "hosts/script/script_host.h"
#include "statistics/author_tally.h"
#include "statistics/collection_fixture.h"
#include "statistics/statistics_range.h"
#include "support/case_names.h"
#include "support/fixtures.h"

namespace {

using statistics::AuthorTally;
using statistics::Tally;
using statistics_testing::Repeated;
using statistics_testing::WriteCollection;
using testing_support::OpenAsCollectionMenuDoes;
using testing_support::WorkDir;

using Entries = std::vector<std::pair<std::string, int>>;

// The names the program itself credits for joint novels. They must match it to the letter, because
// the tables are compared exactly.
const std::string kFirstCoAuthor = "K. H. Brennecke";
const std::string kSecondCoAuthor = "Walter Dornfeld";
const std::string kThirdCoAuthor = "Ines Haberland";
const std::string kFourthCoAuthor = "Sven Iversen";

// A copy of the results, since the next count overwrites the shared table.
struct Counted {
  Entries table;  // before the sort: in the order of first appearance
  int total = 0;
  int exitCode = 0;
};

// Counts the range of a collection file as a run does, up to the sort.
Counted Count(int kind, const std::vector<std::string>& authors, int first, int last) {
  WorkDir dir;
  WriteCollection(dir, kind, authors);
  Counted out;
  // Running under the script host turns an early end of the program into an exit code that the
  // test can check.
  hosts::ScriptResult r = hosts::RunScript(hosts::Script(), [&] {
    OpenAsCollectionMenuDoes(kind);
    // The range comes first, as collecting reads only its records, and the tally in turn works on
    // the collected names.
    statistics::CurrentRange = {first, last};
    statistics::CollectAuthorNames();
    statistics::TallyAuthors();
    out.total = statistics::TallyTotal();
    // The file object is shared, so it is closed before the work directory goes away and the next
    // count opens another.
    collections::CollectionFile.Close();
  });
  out.exitCode = r.exitCode;
  for (const AuthorTally& e : Tally) out.table.emplace_back(e.name, e.count);
  return out;
}

// Novels 1..n by "Autor 1", "Autor 2", ... in turn of the given length.
std::vector<std::string> Cycling(int n, int names) {
  std::vector<std::string> authors;
  // With two names, novels 1-5 get Autor 1, 2, 1, 2, 1.
  for (int i = 0; i < n; ++i) authors.push_back("Autor " + std::to_string(i % names + 1));
  return authors;
}

struct RangeCase {
  const char* what;
  int kind;
  // A function instead of the data, so that a file of over a thousand records is built only when
  // its case runs.
  std::function<std::vector<std::string>()> file;
  int first, last;
  Entries table;
  int total;
};

// Googletest finds this by its name and prints the description of a failing case with it.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

class AuthorCountingRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AuthorCountingRanges, TableAndTotal) {
  const RangeCase& c = GetParam();
  Counted got = Count(c.kind, c.file(), c.first, c.last);
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.table, c.table);
  EXPECT_EQ(got.total, c.total);
  int sum = 0;
  for (const auto& [name, count] : got.table) sum += count;
  // An empty range is left out because its total can be negative while the table sums to 0: 1750
  // to 1740 gives 1740 - 1750 + 1 = -9.
  if (c.first <= c.last) {
    EXPECT_EQ(sum, got.total) << "every credit is in the table";
  }
}

std::vector<std::string> SeriesAWithJointNovels() {
  // Novel n is at index n - 1. The wrong name sits exactly on the two joint novels of series A, so
  // it would show up in a table if their stored field were used.
  std::vector<std::string> authors = Repeated("Lena Marquardt", 1400);
  authors[1300 - 1] = "Falsch Eingetragen";
  authors[1391 - 1] = "Falsch Eingetragen";
  return authors;
}

// Tables list names by first appearance. For 1299-1392 there are 94 novels: 92 with one author and
// two joint ones with two credits each, so the total is 92 + 4 = 96.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AuthorCountingRanges,
    ::testing::Values(
        RangeCase{"joint novel 1300 credits both co-authors and ignores its field",
                  1,
                  SeriesAWithJointNovels,
                  1300,
                  1349,
                  {{kFirstCoAuthor, 1}, {kSecondCoAuthor, 1}, {"Lena Marquardt", 49}},
                  51},
        RangeCase{"joint novel 1391 alone gives two names",
                  1,
                  SeriesAWithJointNovels,
                  1391,
                  1391,
                  {{kSecondCoAuthor, 1}, {kThirdCoAuthor, 1}},
                  2},
        RangeCase{"both joint novels of series A",
                  1,
                  SeriesAWithJointNovels,
                  1299,
                  1392,
                  {{"Lena Marquardt", 92}, {kFirstCoAuthor, 1}, {kSecondCoAuthor, 2}, {kThirdCoAuthor, 1}},
                  96},
        RangeCase{"series B novel 850, fourth co-author first",
                  3,
                  [] { return Repeated("Olaf Steen", 850); },
                  800,
                  850,
                  {{"Olaf Steen", 50}, {kFourthCoAuthor, 1}, {kThirdCoAuthor, 1}},
                  52},
        RangeCase{"paperback 1300 counts its own author",
                  2,
                  SeriesAWithJointNovels,
                  1300,
                  1300,
                  {{"Falsch Eingetragen", 1}},
                  1},
        RangeCase{"a joint novel's co-author stored elsewhere counts as the same name",
                  1,
                  [] {
                    // Novel 1389 is by Haberland, 1390 by Dornfeld and 1391 is the joint one that
                    // credits both. Stored and fixed names must meet in the same entries, which
                    // gives 2 and 2.
                    std::vector<std::string> a = Repeated("Ines Haberland", 1391);
                    a[1389] = "Walter Dornfeld";
                    return a;
                  },
                  1389,
                  1391,
                  {{kThirdCoAuthor, 2}, {kSecondCoAuthor, 2}},
                  4},
        RangeCase{"names inside and across other names",
                  2,
                  [] {
                    // Only whole names may match. "Lorenz" is part of the first name, and "enBo"
                    // would appear if the first two were put together without a separator.
                    return std::vector<std::string>{"Ada Lorenzen", "Bo Ek", "Lorenz", "enBo", "Ada Lorenz"};
                  },
                  1,
                  5,
                  {{"Ada Lorenzen", 1}, {"Bo Ek", 1}, {"Lorenz", 1}, {"enBo", 1}, {"Ada Lorenz", 1}},
                  5},
        RangeCase{"case and a trailing blank",
                  2,
                  [] {
                    // Names are compared byte by byte: another case or a trailing blank makes
                    // another author.
                    return std::vector<std::string>{"Ada Lorenz", "ada lorenz", "Ada Lorenz ", "Ada Lorenz"};
                  },
                  1,
                  4,
                  {{"Ada Lorenz", 2}, {"ada lorenz", 1}, {"Ada Lorenz ", 1}},
                  4},
        RangeCase{"empty author fields share one entry",
                  2,
                  [] {
                    // An empty field is a name like any other and takes its place by first
                    // appearance.
                    return std::vector<std::string>{"", "Ada Lorenz", "", ""};
                  },
                  1,
                  4,
                  {{"", 3}, {"Ada Lorenz", 1}},
                  4},
        RangeCase{"a range inside the file reads only its records",
                  2,
                  [] { return Cycling(10, 10); },
                  4,
                  6,
                  {{"Autor 4", 1}, {"Autor 5", 1}, {"Autor 6", 1}},
                  3},
        RangeCase{"a range past the last record stops there",
                  2,
                  [] { return Cycling(5, 2); },
                  3,
                  40,
                  {{"Autor 1", 2}, {"Autor 2", 1}},
                  3},
        RangeCase{"an empty range counts nothing", 1, [] { return Cycling(1740, 3); }, 1750, 1740, {}, -9},
        RangeCase{"an empty file", 2, [] { return std::vector<std::string>{}; }, 1, 0, {}, 0}),
    testing_support::NamedByWhat());

TEST(AuthorCounting, MoreThanThirtyFourNamesKeepTheLargestAndFoldTheRest) {
  // Authors 1-40, author i with i novels, one after another: the seven smallest are folded.
  std::vector<std::string> authors;
  for (int i = 1; i <= 40; ++i)
    for (int k = 0; k < i; ++k) authors.push_back("Autor " + std::to_string(i));
  Counted got = Count(2, authors, 1, static_cast<int>(authors.size()));
  // 33 authors keep their own entry and the last place collects the rest, so 40 - 33 = 7 authors
  // are folded.
  ASSERT_EQ(got.table.size(), 34u);
  // The authors kept stay in their order of appearance: number 8 moves to index 0 and number 40 to
  // index 32.
  for (int i = 8; i <= 40; ++i)
    EXPECT_EQ(got.table[static_cast<std::size_t>(i - 8)],
              (std::pair<std::string, int>{"Autor " + std::to_string(i), i}));
  EXPECT_EQ(got.table.back(), (std::pair<std::string, int>{"übrige Autoren"_cp, 1 + 2 + 3 + 4 + 5 + 6 + 7}));
  EXPECT_EQ(got.total, 820);
}

TEST(AuthorCounting, AStoredLengthAboveTheFieldReadsThirtyCharacters) {
  WorkDir dir;
  std::string record = statistics_testing::Records({std::string(30, 'x')});
  // This byte is the length of the author field. 200 is more than the 30 characters the field has,
  // and the name must not run on past them.
  record[51] = static_cast<char>(200);
  dir.Write(testing_support::kFileOfKind[2], record);
  hosts::RunScript(hosts::Script(), [] {
    OpenAsCollectionMenuDoes(2);
    statistics::CurrentRange = {1, 1};
    statistics::CollectAuthorNames();
    statistics::TallyAuthors();
    collections::CollectionFile.Close();
  });
  ASSERT_EQ(Tally.size(), 1u);
  EXPECT_EQ(Tally[0].name, std::string(30, 'x'));
}

TEST(AuthorCounting, TallyTotalCountsEachJointNovelTwiceAndNeedsMoreThanSixteenBits) {
  struct Case {
    int kind, first, last, total;
  };
  // No file is opened, as the total needs only kind and range. 1-32767 in kind 1 holds both joint
  // novels and gives 32769, beyond a signed 16-bit number; 1301-1390 lies just between them and
  // gives a plain 90. Kind 2 has no joint novels.
  for (const Case& c :
       {Case{1, 1, 32767, 32769}, Case{1, 1300, 1300, 2}, Case{1, 1301, 1390, 90}, Case{2, 1, 32767, 32767},
        Case{3, 850, 850, 2}, Case{3, 1, 849, 849}, Case{1, 5, 4, 0}}) {
    collections::CollectionKind = static_cast<collections::Kind>(c.kind);
    statistics::CurrentRange = {c.first, c.last};
    EXPECT_EQ(statistics::TallyTotal(), c.total) << c.kind << " " << c.first << "-" << c.last;
  }
}

TEST(AuthorCounting, BothEndsOfARangeHoldTheirNovels) {
  // Both limits belong to the range, so 10-12 holds three novels, and 9 and 13 are the nearest
  // ones outside.
  statistics::CurrentRange = {10, 12};
  EXPECT_FALSE(statistics::RangeHoldsNovel(9));
  EXPECT_TRUE(statistics::RangeHoldsNovel(10));
  EXPECT_TRUE(statistics::RangeHoldsNovel(12));
  EXPECT_FALSE(statistics::RangeHoldsNovel(13));
}

}  // namespace
