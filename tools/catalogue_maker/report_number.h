// The "KV-Reporte": a report is printed in every fourth series A novel from 752 on, but not in 1300.
#pragma once

#include <optional>

namespace catalogue_maker {

std::optional<int> ReportNumber(int novel);

}  // namespace catalogue_maker
