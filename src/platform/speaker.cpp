#include "platform/speaker.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr Sint16 kAmplitude = 2500;
constexpr int kBufferSamples = 512;
// A change goes this far ahead of what the device has taken, so it is never late, even when
// the device's clock runs a little faster than the program's pauses.
constexpr std::int64_t kLeadSamples = kSampleRate / 20;
constexpr int kMaxChanges = 256;

struct Change {
  std::int64_t at = 0;  // sample number in the stream
  int hertz = 0;
};

// Shared with the audio thread, under the device lock.
struct Stream {
  std::array<Change, kMaxChanges> changes{};
  int first = 0;
  int count = 0;
  std::int64_t taken = 0;  // samples handed to the device so far
  int hertz = 0;
  double phase = 0;
  std::int64_t quietFrom = 0;  // the sample where the last tone ended
};

Stream stream;
SDL_AudioDeviceID device = 0;
bool opened = false;

// The program's clock in samples: where its pauses have brought it since the last anchor.
bool anchored = false;
std::int64_t anchorSample = 0;
std::int64_t pausedMs = 0;

std::int64_t ProgramSample() { return anchorSample + pausedMs * kSampleRate / 1000; }

void ApplyChangesDue(std::int64_t sample) {
  while (stream.count > 0 && stream.changes[stream.first].at <= sample) {
    int hertz = stream.changes[stream.first].hertz;
    if (stream.hertz == 0) stream.phase = 0;
    if (hertz == 0 && stream.hertz != 0) stream.quietFrom = stream.changes[stream.first].at;
    stream.hertz = hertz;
    stream.first = (stream.first + 1) % kMaxChanges;
    --stream.count;
  }
}

void FillSquareWave(void*, Uint8* bytes, int length) {
  auto* samples = reinterpret_cast<Sint16*>(bytes);
  int count = length / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i < count; ++i) {
    ApplyChangesDue(stream.taken + i);
    if (stream.hertz <= 0) {
      samples[i] = 0;
      continue;
    }
    stream.phase += static_cast<double>(stream.hertz) / kSampleRate;
    if (stream.phase >= 1.0) stream.phase -= 1.0;
    samples[i] = stream.phase < 0.5 ? kAmplitude : -kAmplitude;
  }
  stream.taken += count;
}

// Puts a change at the program's clock. A clock the stream has passed (the first tone, or one
// after silence or long work) starts again a lead ahead of the stream.
void Schedule(int hertz) {
  if (device == 0) return;
  SDL_LockAudioDevice(device);
  if (!anchored || ProgramSample() < stream.taken) {
    anchored = true;
    anchorSample = stream.taken + kLeadSamples;
    pausedMs = 0;
  }
  std::int64_t at = ProgramSample();
  Change* last =
      stream.count > 0 ? &stream.changes[(stream.first + stream.count - 1) % kMaxChanges] : nullptr;
  if (last != nullptr && (last->at == at || stream.count == kMaxChanges)) {
    last->hertz = hertz;  // a change of no length is never heard; a full queue keeps the last state
  } else {
    stream.changes[(stream.first + stream.count) % kMaxChanges] = {at, hertz};
    ++stream.count;
  }
  SDL_UnlockAudioDevice(device);
}

// Samples still to come until the last tone has left the device's buffers, -1 while a tone is
// meant to go on.
std::int64_t SamplesToQuiet() {
  std::int64_t quietFrom = stream.quietFrom;
  if (stream.count > 0) {
    const Change& last = stream.changes[(stream.first + stream.count - 1) % kMaxChanges];
    if (last.hertz != 0) return -1;
    quietFrom = last.at;
  } else if (stream.hertz != 0) {
    return -1;
  }
  return std::max<std::int64_t>(0, quietFrom + 2 * kBufferSamples - stream.taken);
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
    want.samples = kBufferSamples;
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
  Schedule(hertz);
}

void SpeakerOff() { Schedule(0); }

void SpeakerPause(int milliseconds) {
  if (device != 0) pausedMs += milliseconds;
}

int SpeakerMillisecondsToQuiet() {
  if (device == 0) return -1;
  SDL_LockAudioDevice(device);
  std::int64_t samples = SamplesToQuiet();
  SDL_UnlockAudioDevice(device);
  return samples < 0 ? -1 : static_cast<int>((samples * 1000 + kSampleRate - 1) / kSampleRate);
}

void SpeakerCloseWhenQuiet() {
  if (SpeakerMillisecondsToQuiet() == 0) SpeakerClose();
}

void SpeakerClose() {
  if (device != 0) SDL_CloseAudioDevice(device);
  if (opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = 0;
  opened = false;
  anchored = false;
  stream = Stream{};
}

}  // namespace platform
