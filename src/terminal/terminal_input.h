// The terminal's input as events: bytes read as they come, decoded, and a sequence that is not
// complete yet kept until its rest arrives or 25 ms have passed (then a lone Esc is Esc). The
// terminal's replies are dropped; while one is still due, or has begun, its rest is waited for
// longer, as a slow link brings it late and in pieces.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "terminal/terminal_keys.h"

namespace terminal {

// Bytes the host read from the terminal before it took the input (while asking the terminal
// what it can show, say): they are decoded first, before anything read later.
void PrependTerminalInput(std::string_view bytes);

// The terminal was asked something and has not answered yet.
void ExpectTerminalReplies();
bool TerminalRepliesDue();

// Reads what the descriptor holds (at most `most` bytes), which poll said is readable; false at
// the end of input or a hang-up.
bool ReadTerminalInput(int descriptor, std::size_t most = 4096);

// The keys and mouse reports of the bytes read so far; replies are left out.
std::vector<TerminalEvent> TakeTerminalEvents();

// Milliseconds until an unfinished sequence counts as complete; -1 when none waits.
int MillisecondsToSequenceEnd();

}  // namespace terminal
