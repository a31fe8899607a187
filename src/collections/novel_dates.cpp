#include "collections/novel_dates.h"

#include "console/date_text.h"

namespace collections {
namespace {

// Every fourth year is a leap year, without the century rule: the dates reach 2100 only
// after novel 7,000.
int MonthLength(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return year % 4 == 0 ? 29 : 28;
    default: return 31;
  }
}

}  // namespace

void PublicationDay::NextNovel() {
  day += 7;
  if (day > MonthLength(month, year)) day -= MonthLength(month, year);
  if (day <= 7 && ++month > 12) {
    month = 1;
    ++year;
  }
}

std::string PublicationDay::Text() const { return console::DateText(day, month, year); }

std::string PublicationDate(long novel) {
  PublicationDay date;
  for (long i = 0; i < novel; ++i) date.NextNovel();
  return date.Text();
}

// Every fourth novel from 752 on holds a report, numbered from 1: 752 / 4 is 188, less 187. Novel
// 1300 holds none, so from 1304 on the numbers run one behind: less 188.
std::optional<long> ReportNumber(long novel) {
  if (novel <= 751 || novel % 4 != 0 || novel == 1300) return std::nullopt;
  return novel < 1300 ? novel / 4 - 187 : novel / 4 - 188;
}

}  // namespace collections
