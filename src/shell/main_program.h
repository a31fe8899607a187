// The program from start-up to its end.
#pragma once

namespace shell {

[[noreturn]] void VeskarMain();

}  // namespace shell
