// The PC speaker as a square wave through ALSA, loaded with the first tone and let go after the
// last; silent where no sound device opens. Each change sounds at its place in the sample
// stream: the program's pauses, not the audio buffers, decide how long a tone lasts.
#pragma once

namespace hosts {

void SpeakerOn(int hertz);
void SpeakerOff();
// The program waits this long: the changes after it sound that much later.
void SpeakerPause(int milliseconds);
// An open device's audio thread wakes many times a second, so a waiting host closes it once
// the last tone has sounded: the milliseconds until then, -1 when there is nothing to wait for.
// Closing lets the library go as well.
int SpeakerMillisecondsToQuiet();
void SpeakerCloseWhenQuiet();
void SpeakerClose();

}  // namespace hosts
