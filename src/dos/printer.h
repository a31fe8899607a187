// The printer channel LPT1, a text stream checked at start-up and opened for each print run.
#pragma once

#include <string_view>

namespace dos {

// Lines are appended to LPT1.TXT in the current directory, in code page 437. VESKAR_PRINTER
// may name another file or a device, or, after a "|", a spooler command that gets each print
// run as one job in UTF-8. Nothing is opened or made here: a spooler that cannot be found, or a
// named file that could not be written, ends the program with its number.
void OpenPrinter();

// Shows the screen, then opens the file or device (append, create): one that cannot be opened
// ends the program with its number, a FIFO or device without a reader with 160.
void BeginPrintRun();

// The text and CR LF. A failed write (a reader that has gone too) ends the program with 160.
void PrintLine(std::string_view text);

// The end of a print run: the file is closed, or a spooler receives the run's lines as one job
// now. A spooler that cannot be started or ends with an error ends the program with 160.
void EndPrintRun();

}  // namespace dos
