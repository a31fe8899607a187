#include "platform/speaker.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr Sint16 kAmplitude = 2500;

std::atomic<int> toneHertz{0};
SDL_AudioDeviceID device = 0;
bool opened = false;
double phase = 0;  // only touched by the audio thread

void FillSquareWave(void*, Uint8* stream, int length) {
  auto* samples = reinterpret_cast<Sint16*>(stream);
  int count = length / static_cast<int>(sizeof(Sint16));
  int hertz = toneHertz.load();
  for (int i = 0; i < count; ++i) {
    if (hertz <= 0) {
      samples[i] = 0;
      continue;
    }
    phase += static_cast<double>(hertz) / kSampleRate;
    if (phase >= 1.0) phase -= 1.0;
    samples[i] = phase < 0.5 ? kAmplitude : -kAmplitude;
  }
}

// Audio back ends print to stderr when there is no sound card; that must not reach the screen.
void OpenQuietly() {
  opened = true;
  int savedStderr = dup(STDERR_FILENO);
  int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) dup2(devNull, STDERR_FILENO);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = FillSquareWave;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
  }
  if (savedStderr >= 0) {
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
  }
  if (devNull >= 0) close(devNull);
}

}  // namespace

void SpeakerOn(int hertz) {
  if (!opened) OpenQuietly();
  toneHertz = hertz;
}

void SpeakerOff() { toneHertz = 0; }

void SpeakerClose() {
  if (device != 0) SDL_CloseAudioDevice(device);
  if (opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = 0;
  opened = false;
}

}  // namespace platform
