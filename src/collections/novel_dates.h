// What the series A novels carry by their number alone: the publication date and the report.
#pragma once

#include <optional>
#include <string>

namespace collections {

// The publication day of one novel after the other: it starts on the Monday before novel 1, and
// each step goes on by one novel, seven days.
struct PublicationDay {
  int day = 21;
  int month = 8;
  int year = 1961;

  void NextNovel();
  // "DD.MM.YYYY"
  std::string Text() const;
};

// The day of one novel: novel 1 is 28.08.1961.
std::string PublicationDate(long novel);

// The report printed in a novel: every fourth novel from 752 on, but not in 1300.
std::optional<long> ReportNumber(long novel);

}  // namespace collections
