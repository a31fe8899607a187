// Signals as the terminal host's waits see them: a handler only notes the signal and wakes a
// pipe, and the next wait turns it into an orderly end or a repaint.
#pragma once

namespace platform {

// Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT and every other signal whose default ends the
// process, and SIGWINCH. SIGPIPE and SIGXFSZ are ignored, so a write fails instead.
void CatchSignals();

// Readable after any caught signal; -1 before CatchSignals.
int SignalWakeDescriptor();
void ClearSignalWake();

// The end signal that came (the first one), or 0; taking it clears it.
int TakeEndSignal();
bool TakeResize();

}  // namespace platform
