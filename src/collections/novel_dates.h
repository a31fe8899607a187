// What the series A novels carry by their number alone: the publication date and the report.
#pragma once

#include <optional>
#include <string>

namespace collections {

// "DD.MM.YYYY": a Monday, seven days per novel after 21.08.1961 (novel 1 is 28.08.1961).
std::string PublicationDate(long novel);

// The report printed in a novel: every fourth novel from 752 on, but not in 1300.
std::optional<long> ReportNumber(long novel);

}  // namespace collections
