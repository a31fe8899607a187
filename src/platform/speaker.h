// The PC speaker as a square wave through SDL2 audio; silent where no audio device opens.
#pragma once

namespace platform {

void SpeakerOn(int hertz);
void SpeakerOff();
void SpeakerClose();

}  // namespace platform
