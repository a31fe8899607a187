// The host's local date and time, as DOS gives them to the program.
#pragma once

#include "machine/machine.h"

namespace machine {

ClockReading LocalTime();

}  // namespace machine
