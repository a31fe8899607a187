// The PC speaker as a square wave through SDL2 audio; silent where no audio device opens.
// Each change sounds at its place in the sample stream: the program's pauses, not the audio
// buffers, decide how long a tone lasts.
#pragma once

namespace platform {

void SpeakerOn(int hertz);
void SpeakerOff();
// The program waits this long: the changes after it sound that much later.
void SpeakerPause(int milliseconds);
void SpeakerClose();

}  // namespace platform
