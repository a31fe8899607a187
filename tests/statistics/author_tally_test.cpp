/*
 * Checks how novels credited to author names become a table of (name, count) entries, and how that
 * table is sorted. Names go into an AuthorCounter, Table() hands back the entries, and Flat turns
 * them into plain pairs compared as a list, so order matters as much as content. The expected
 * tables fix a limit of 34 entries: up to 34 names stand by themselves, beyond that 33 stay and
 * the last entry gathers the rest. The sort tests work on the global Tally, which SortTally
 * reorders in place, so they fill it anew first.
 */
#include "statistics/author_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "statistics/author_counter.h"
#include "support/case_names.h"

namespace {

using statistics::AuthorCounter;
using statistics::AuthorTally;
using statistics::Tally;

using Entries = std::vector<std::pair<std::string, int>>;

Entries Flat(const std::vector<AuthorTally>& table) {
  Entries out;
  for (const AuthorTally& e : table) out.emplace_back(e.name, e.count);
  return out;
}

Entries Counted(const std::vector<std::string>& names) {
  AuthorCounter counter;
  for (const std::string& name : names) counter.Credit(name);
  return Flat(counter.Table());
}

struct CountCase {
  const char* what;
  std::vector<std::string> credited;
  Entries table;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the description in
// failure messages instead of the struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }

class AuthorTallyNames : public ::testing::TestWithParam<CountCase> {};

TEST_P(AuthorTallyNames, EachDistinctNameOnceInOrderOfFirstAppearance) {
  EXPECT_EQ(Counted(GetParam().credited), GetParam().table);
}

// Expected rows follow first appearance, not count. In the seam case the first two names joined
// would read "Bo EkAl Sund", which contains "EkAl", so a match in run-together text would cost
// that name its own entry. Names with zero bytes are built with an explicit length, because a
// plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Names, AuthorTallyNames,
    ::testing::Values(
        CountCase{"nothing", {}, {}},
        CountCase{"one author", {"Ada Lorenz", "Ada Lorenz", "Ada Lorenz"}, {{"Ada Lorenz", 3}}},
        CountCase{"a name inside an earlier name",
                  {"Ada Lorenzen", "Ada Lorenz", "Lorenz", "Ada Lorenz"},
                  {{"Ada Lorenzen", 1}, {"Ada Lorenz", 2}, {"Lorenz", 1}}},
        CountCase{"a name across the seam of two earlier ones",
                  {"Bo Ek", "Al Sund", "EkAl", "Ek", "Bo Ek"},
                  {{"Bo Ek", 2}, {"Al Sund", 1}, {"EkAl", 1}, {"Ek", 1}}},
        CountCase{"case and trailing blanks make other names",
                  {"Ada Lorenz", "ada lorenz", "Ada Lorenz ", "ADA LORENZ", "Ada Lorenz "},
                  {{"Ada Lorenz", 1}, {"ada lorenz", 1}, {"Ada Lorenz ", 2}, {"ADA LORENZ", 1}}},
        CountCase{"empty names share one entry", {"", "Ada Lorenz", "", ""}, {{"", 3}, {"Ada Lorenz", 1}}},
        CountCase{"short names and leading zero bytes",
                  {"Ek", std::string("\0Ek", 3), "Ek", "E", std::string("E\0", 2)},
                  {{"Ek", 2}, {std::string("\0Ek", 3), 1}, {"E", 1}, {std::string("E\0", 2), 1}}},
        CountCase{
            "long names alike at both ends differ in the middle",
            {"Anneliese Margarethe von Hohenstein-Ebersberg", "Anneliese Margarethx von Hohenstein-Ebersberg",
             "Anneliese Margarethe von Hohenstein-Ebersberg"},
            {{"Anneliese Margarethe von Hohenstein-Ebersberg", 2},
             {"Anneliese Margarethx von Hohenstein-Ebersberg", 1}}},
        CountCase{"names of every length up to the field",
                  {"A", "AB", "ABCDEFG", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ",
                   std::string(30, 'A'), std::string(29, 'A'), "ABCDEFGHI"},
                  {{"A", 1},
                   {"AB", 1},
                   {"ABCDEFG", 1},
                   {"ABCDEFGH", 1},
                   {"ABCDEFGHI", 2},
                   {"ABCDEFGHIJKLMNOP", 1},
                   {"ABCDEFGHIJKLMNOPQ", 1},
                   {std::string(30, 'A'), 1},
                   {std::string(29, 'A'), 1}}}),
    testing_support::NamedByWhat());

std::string Numbered(int i) { return "Autor " + std::to_string(i); }

TEST(AuthorTally, ManyNamesKeepTheLargestAndFoldTheRestIntoOneEntry) {
  // 40 names: name i has i % 7 + 1 novels, so the cut falls inside a run of equal counts.
  std::vector<std::string> credited;
  // k runs from 0 through i % 7: name 6 is pushed seven times, name 7 once, 160 novels altogether.
  for (int i = 1; i <= 40; ++i)
    for (int k = 0; k <= i % 7; ++k) credited.push_back(Numbered(i));
  AuthorCounter counter;
  for (const std::string& name : credited) counter.Credit(name);
  EXPECT_EQ(counter.Distinct(), 40);
  const Entries table = Flat(counter.Table());
  ASSERT_EQ(table.size(), 34u);

  // Counts 7,6,5,4,3 are held by 5+6+6+6+6 = 29 names; the 4 left go to the earliest names
  // with 2 novels (1, 8, 15, 22); 29 and 36 with 2 novels and the five with 1 novel are folded.
  Entries expected;
  int folded = 0;
  for (int i = 1; i <= 40; ++i) {
    const int count = i % 7 + 1;
    if (count > 2 || (count == 2 && i <= 22))
      expected.emplace_back(Numbered(i), count);
    else
      folded += count;
  }
  // folded ends at 9, more than the 7 of the largest author, yet the entry is expected last. The
  // kept names before it stand in the order first credited, not by count.
  expected.emplace_back(std::string(statistics::kOtherAuthors), folded);
  EXPECT_EQ(table, expected);
  EXPECT_EQ(folded, 2 * 2 + 5 * 1);
  int sum = 0;
  for (const auto& [name, count] : table) sum += count;
  EXPECT_EQ(sum, static_cast<int>(credited.size())) << "no novel is lost";
}

TEST(AuthorTally, ThirtyFourNamesAllKeepTheirEntries) {
  AuthorCounter counter;
  for (int i = 1; i <= 34; ++i) counter.Credit(Numbered(i));
  const Entries table = Flat(counter.Table());
  // Exactly at the limit nothing is folded: the last slot holds the 34th name itself.
  ASSERT_EQ(table.size(), 34u);
  EXPECT_EQ(table.back(), (std::pair<std::string, int>{Numbered(34), 1}));
}

TEST(AuthorTally, ThousandsOfNamesEachKeepTheirOwnCount) {
  AuthorCounter counter;
  // Round 1 credits each i, round 2 the even ones, round 3 the multiples of 3: name 4 gets 2
  // novels, name 6 gets 3.
  for (int round = 1; round <= 3; ++round)
    for (int i = 0; i < 5000; ++i)
      if (i % round == 0) counter.Credit(Numbered(i));
  EXPECT_EQ(counter.Distinct(), 5000);
  const Entries table = Flat(counter.Table());
  ASSERT_EQ(table.size(), 34u);
  // Names divisible by 6 have 3 novels, the rest by 2 or 3 have 2: the first 33 multiples of 6 keep entries.
  for (int k = 0; k < 33; ++k) EXPECT_EQ(table[static_cast<std::size_t>(k)], (std::pair{Numbered(6 * k), 3}));
  // 9167 credits less the 99 of the kept names leave 9068 in the last entry.
  EXPECT_EQ(table.back().second, 5000 + 2500 + 1667 - 33 * 3);
}

TEST(AuthorTally, ClearingTheCounterForgetsEverything) {
  AuthorCounter counter;
  counter.Credit("Ada Lorenz");
  counter.Clear();
  counter.Credit("Bo Ek");
  EXPECT_EQ(Flat(counter.Table()), (Entries{{"Bo Ek", 1}}));
}

// Replaces whatever an earlier test left in the global Tally, sorts it there and returns a copy,
// so calls do not depend on each other.
Entries Sorted(const Entries& entries) {
  Tally.clear();
  for (const auto& [name, count] : entries) Tally.push_back({name, count});
  statistics::SortTally();
  return Flat(Tally);
}

// The order among equal counts is pinned too: a stable sort would leave A before B in the third
// check and fail.
TEST(AuthorTally, SortOrdersByCountLargestFirstAndEqualCountsAsThePartitionLeavesThem) {
  EXPECT_EQ(Sorted({}), Entries{});
  EXPECT_EQ(Sorted({{"A", 4}}), (Entries{{"A", 4}}));
  EXPECT_EQ(Sorted({{"A", 2}, {"B", 2}}), (Entries{{"B", 2}, {"A", 2}})) << "two equal counts change places";
  EXPECT_EQ(Sorted({{"A", 1}, {"B", 5}, {"C", 3}}), (Entries{{"B", 5}, {"C", 3}, {"A", 1}}));
  // Pivot 2 (C): A and C swap, then B stays; the right part {A, D} swaps again.
  EXPECT_EQ(Sorted({{"A", 2}, {"B", 3}, {"C", 2}, {"D", 2}}),
            (Entries{{"B", 3}, {"D", 2}, {"C", 2}, {"A", 2}}));
  EXPECT_EQ(Sorted({{"A", 1}, {"B", 1}, {"C", 1}}), (Entries{{"C", 1}, {"B", 1}, {"A", 1}}));
}

// The rest may hold more novels than any author kept; it still comes last.
TEST(AuthorTally, TheRestOfTheAuthorsStaysLastInTheSort) {
  // 39 names get one novel and name 40 gets two, so it takes one of the 33 places although it came
  // last. Names 33 to 39 are folded into an entry of 7, which sorting must not move ahead of the 2
  // in front.
  AuthorCounter counter;
  for (int i = 1; i <= 40; ++i) counter.Credit(Numbered(i));
  counter.Credit(Numbered(40));
  Tally = counter.Table();
  statistics::SortTally();
  ASSERT_EQ(Tally.size(), 34u);
  EXPECT_EQ(Flat(Tally).back(), (std::pair<std::string, int>{std::string(statistics::kOtherAuthors), 7}));
  EXPECT_EQ(Flat(Tally).front(), (std::pair<std::string, int>{Numbered(40), 2}));
}

TEST(AuthorTally, ASortedLongTableEndsInDescendingOrderWithEveryEntryKept) {
  Entries entries;
  for (int i = 0; i < 34; ++i) entries.emplace_back(Numbered(i), (i * 13) % 9);
  const Entries sorted = Sorted(entries);
  ASSERT_EQ(sorted.size(), entries.size());
  for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i - 1].second, sorted[i].second);
  // The three-iterator form reads as many elements from entries as sorted holds, so the size check
  // above has to come first.
  EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), entries.begin()));
}

}  // namespace
