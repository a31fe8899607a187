// The printer channel LPT1, a text stream opened at start-up.
#pragma once

#include <string_view>

namespace platform {

// Lines are appended to LPT1.TXT in the current directory. VESKAR_PRINTER may name another
// file, or, after a "|", a spooler command that gets each print run as one job. A file that
// cannot be opened or a spooler that cannot be found ends the program with its number.
void OpenPrinter();

// The text and CR LF. A failed write ends the program with 160.
void PrintLine(std::string_view text);

// The end of a print run: a spooler receives the run's lines as one job now. A spooler that
// cannot be started or ends with an error ends the program with 160.
void EndPrintRun();

}  // namespace platform
