// Signals as the terminal host's waits see them: a handler only notes the signal and wakes a
// pipe, and the next wait turns it into an orderly end or a repaint.
#pragma once

namespace hosts {

// Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT and every other signal whose default ends the
// process, SIGWINCH and SIGCONT. SIGPIPE and SIGXFSZ are ignored, so a write fails instead. An end that
// has not come 1.5 s after the signal is made at once: giveBack (async-signal-safe) restores the
// terminal, and the exit code is the orderly end's.
void CatchSignals(void (*giveBack)());

// Readable after any caught signal; -1 before CatchSignals.
int SignalWakeDescriptor();
void ClearSignalWake();

// The end signal that came (the first one), or 0; taking it clears it.
int TakeEndSignal();
bool TakeResize();
// Whether the program went on after a stop since the last call: whoever stopped it may have
// changed the terminal's modes and screen.
bool TakeContinued();

}  // namespace hosts
