/*
 * Builds dates from zero-padded parts; values of 10 or more, and the year, go in unpadded.
 */
#include "console/date_text.h"

namespace console {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string DateText(int day, int month, int year) {
  return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year);
}

}  // namespace console
