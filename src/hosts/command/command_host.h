// The host of the command-line tools: no screen, keys, mouse or sound. An error end writes its
// report to stderr and exits with the tool's own failure code.
#pragma once

namespace hosts {

void InstallCommandHost(int failureCode);

}  // namespace hosts
