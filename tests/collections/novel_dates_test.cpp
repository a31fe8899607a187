/*
 * Checks fixed tables of novel numbers against the weekly publication date and against the report
 * number that some novels carry.
 */
#include "collections/novel_dates.h"

#include <gtest/gtest.h>

namespace {

// Every fourth year is a leap year, 2100 too, which the calendar skips.
TEST(NovelDatesTest, PublicationDates) {
  struct Case {
    long novel;
    const char* date;
  } cases[] = {
      {0, "21.08.1961"},    {1, "28.08.1961"},    {2, "04.09.1961"},    {19, "01.01.1962"},
      {27, "26.02.1962"},   {28, "05.03.1962"},   {131, "24.02.1964"},  {132, "02.03.1964"},
      {1000, "20.10.1980"}, {1300, "21.07.1986"}, {1384, "29.02.1988"}, {1752, "20.03.1995"},
      {7227, "22.02.2100"}, {7228, "29.02.2100"}, {7229, "07.03.2100"}, {7437, "02.03.2104"},
  };
  for (const Case& c : cases) EXPECT_EQ(collections::PublicationDate(c.novel), c.date) << c.novel;
}

// In the table, reports begin with novel 752 and come every four novels, but 1300 has none and
// uses up no number: 1296 has 137 and 1304 has 138. From there on the number is (novel - 752) / 4,
// as in 1000 / 4 = 250 for 1752.
TEST(NovelDatesTest, ReportNumbers) {
  struct Case {
    long novel;
    std::optional<long> report;
  } cases[] = {
      {1, std::nullopt}, {748, std::nullopt},  {751, std::nullopt},
      {752, 1},          {753, std::nullopt},  {756, 2},
      {1296, 137},       {1299, std::nullopt}, {1300, std::nullopt},
      {1304, 138},       {1750, std::nullopt}, {1752, 250},
      {1800, 262},
  };
  for (const Case& c : cases) EXPECT_EQ(collections::ReportNumber(c.novel), c.report) << c.novel;
}

}  // namespace
