// The host's local date and time, as DOS gives them to the program.
#pragma once

#include "platform/machine.h"

namespace platform {

ClockReading LocalTime();

}  // namespace platform
