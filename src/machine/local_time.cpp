/*
 * Reads the system clock in the local time zone and shifts the C library's year and month to
 * calendar numbers.
 */
#include "machine/local_time.h"

#include <time.h>

#include <ctime>

namespace machine {

ClockReading LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour, local.tm_min};
}

}  // namespace machine
