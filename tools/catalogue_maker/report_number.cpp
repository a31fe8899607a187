/*
 * Turns a series A novel number into its running report number, or into nothing.
 */
#include "catalogue_maker/report_number.h"

namespace catalogue_maker {

std::optional<int> ReportNumber(int novel) {
  // 752 gives 1 and 1296 gives 137; beyond 1300 one more is subtracted, so 1304 gives 138.
  if (novel <= 751 || novel % 4 != 0 || novel == 1300) return std::nullopt;
  return novel < 1300 ? novel / 4 - 187 : novel / 4 - 188;
}

}  // namespace catalogue_maker
