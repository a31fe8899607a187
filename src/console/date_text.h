// Dates and times as the screens write them: two digits for each part but the year.
#pragma once

#include <string>

namespace console {

// 7 becomes "07".
std::string TwoDigits(int value);
// "05.03.1961".
std::string DateText(int day, int month, int year);

}  // namespace console
