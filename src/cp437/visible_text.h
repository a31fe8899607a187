// Text from outside the program (file names, cells of a table) made safe to print: a terminal
// must show it, never obey it.
#pragma once

#include <string>
#include <string_view>

namespace cp437 {

// UTF-8 text with every character a terminal would act on or not show at all written as
// "<U+001B>" (control codes, line and bidirectional marks, the byte order mark and other
// invisible characters) and every byte that is not UTF-8 as "<0xFC>".
std::string VisibleText(std::string_view text);

}  // namespace cp437
