// Typing a novel number.
#pragma once

#include <cstdint>

namespace collections {

// Digits echoed at the cursor, Backspace taking the last one back, until Return or the sixth
// digit. Nothing typed, or 0, echoes "1" and leaves value 0; callers raise it to 1.
void ReadNumber(std::int32_t& value);

// A typed number kept within 1..RecordCount.
std::int32_t ClampToFile(std::int32_t number);

}  // namespace collections
