#include "hosts/speaker.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include "machine/program_end.h"

namespace hosts {
namespace {

constexpr int kSampleRate = 44100;
constexpr std::int16_t kAmplitude = 2500;
constexpr int kBufferSamples = 512;
// A change goes this far ahead of what the device has taken, so it is never late, even when
// the device's clock runs a little faster than the program's pauses. The device holds as much.
constexpr std::int64_t kLeadSamples = kSampleRate / 20;
constexpr unsigned kDeviceLatencyMicroseconds = 50000;
constexpr int kMaxChanges = 256;

struct Change {
  std::int64_t at = 0;  // sample number in the stream
  int hertz = 0;
};

// Shared with the audio thread, under the lock.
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
std::mutex lock;

// ALSA's library, loaded with the first tone and let go after the last: a program that never
// sounds maps no sound library and opens no sound device.
struct Alsa {
  void* library = nullptr;
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) write = nullptr;
  decltype(&snd_pcm_wait) wait = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  decltype(&snd_config_update_free_global) freeConfig = nullptr;
};
Alsa alsa;
snd_pcm_t* device = nullptr;
std::thread player;
std::atomic<bool> playing{false};
timespec playStart{};  // when the audio thread began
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

void FillSquareWave(std::array<std::int16_t, kBufferSamples>& samples) {
  for (int i = 0; i < kBufferSamples; ++i) {
    ApplyChangesDue(stream.taken + i);
    if (stream.hertz <= 0) {
      samples[i] = 0;
      continue;
    }
    stream.phase += static_cast<double>(stream.hertz) / kSampleRate;
    if (stream.phase >= 1.0) stream.phase -= 1.0;
    samples[i] = stream.phase < 0.5 ? kAmplitude : -kAmplitude;
  }
  stream.taken += kBufferSamples;
}

// The device is open without blocking, so a device that hangs never holds the thread when the
// program ends: it waits for room a period at a time.
void Write(const std::array<std::int16_t, kBufferSamples>& samples) {
  constexpr int kWaitMs = 20;
  snd_pcm_uframes_t done = 0;
  while (done < kBufferSamples && playing.load()) {
    snd_pcm_sframes_t n = alsa.write(device, samples.data() + done, kBufferSamples - done);
    if (n == -EAGAIN) {
      alsa.wait(device, kWaitMs);
      continue;
    }
    if (n < 0) n = alsa.recover(device, static_cast<int>(n), 1);
    if (n < 0) return;  // a device that went away: the clock keeps the pace
    done += static_cast<snd_pcm_uframes_t>(n);
  }
}

// Never more than the lead ahead of the wall clock: a device that takes samples faster than it
// plays them (a file, a null device) is given them at the pace of one that plays them.
void KeepPace(std::int64_t taken) {
  std::int64_t ahead = std::max<std::int64_t>(0, taken - kLeadSamples);
  std::int64_t ns = playStart.tv_nsec + ahead * 1000000000 / kSampleRate;
  timespec until{playStart.tv_sec + static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// The audio thread: it lives from the first tone until the last has left the device.
void Play() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);  // signals are the program's thread's to see
  std::array<std::int16_t, kBufferSamples> samples{};
  while (playing.load()) {
    std::int64_t taken = 0;
    {
      std::lock_guard<std::mutex> guard(lock);
      FillSquareWave(samples);
      taken = stream.taken;
    }
    Write(samples);
    KeepPace(taken);
  }
}

// ALSA reports a missing sound card on stderr, over the screen.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
bool Resolve(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(alsa.library, name));
  return function != nullptr;
}

void Unload() {
  if (alsa.freeConfig != nullptr) alsa.freeConfig();
  if (alsa.library != nullptr) dlclose(alsa.library);
  alsa = Alsa{};
}

bool LoadAlsa() {
  alsa.library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa.library == nullptr) return false;
  bool all = Resolve(alsa.setErrorHandler, "snd_lib_error_set_handler") &&
             Resolve(alsa.open, "snd_pcm_open") && Resolve(alsa.setParams, "snd_pcm_set_params") &&
             Resolve(alsa.write, "snd_pcm_writei") && Resolve(alsa.wait, "snd_pcm_wait") &&
             Resolve(alsa.recover, "snd_pcm_recover") && Resolve(alsa.close, "snd_pcm_close") &&
             Resolve(alsa.freeConfig, "snd_config_update_free_global");
  if (!all) Unload();
  return all;
}

// No device is silence for the rest of the run; the pauses keep their time without one.
void OpenDevice() {
  opened = true;
  if (!LoadAlsa()) return;
  alsa.setErrorHandler(IgnoreAlsaError);
  // Without blocking: a device another program holds is no device, not a wait.
  if (alsa.open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    device = nullptr;
    Unload();
    return;
  }
  if (alsa.setParams(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                     kDeviceLatencyMicroseconds) < 0) {
    SpeakerClose();
    opened = true;
    return;
  }
  playing = true;
  clock_gettime(CLOCK_MONOTONIC, &playStart);
  try {
    player = std::thread(Play);
  } catch (const std::system_error&) {
    playing = false;
    SpeakerClose();
    machine::RunError(machine::kOutOfMemory, "");
  }
}

// The sample the stream will have reached soon: the device takes a lead of samples at once.
std::int64_t StreamFront() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::int64_t ns = (now.tv_sec - playStart.tv_sec) * 1000000000LL + (now.tv_nsec - playStart.tv_nsec);
  return std::max(stream.taken, ns * kSampleRate / 1000000000 + kLeadSamples);
}

// Puts a change at the program's clock. A clock the stream has passed (the first tone, or one
// after silence or long work) starts again a lead ahead of the stream.
void Schedule(int hertz) {
  if (device == nullptr) return;
  std::lock_guard<std::mutex> guard(lock);
  std::int64_t front = StreamFront();
  if (!anchored || ProgramSample() < front) {
    anchored = true;
    anchorSample = front + kLeadSamples;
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
}

// Samples still to come until the last tone has left the device, -1 while a tone is meant to
// go on.
std::int64_t SamplesToQuiet() {
  std::int64_t quietFrom = stream.quietFrom;
  if (stream.count > 0) {
    const Change& last = stream.changes[(stream.first + stream.count - 1) % kMaxChanges];
    if (last.hertz != 0) return -1;
    quietFrom = last.at;
  } else if (stream.hertz != 0) {
    return -1;
  }
  return std::max<std::int64_t>(0, quietFrom + kLeadSamples + 2 * kBufferSamples - stream.taken);
}

}  // namespace

void SpeakerOn(int hertz) {
  if (!opened) OpenDevice();
  Schedule(hertz);
}

void SpeakerOff() { Schedule(0); }

void SpeakerPause(int milliseconds) {
  if (device != nullptr) pausedMs += milliseconds;
}

int SpeakerMillisecondsToQuiet() {
  if (device == nullptr) return -1;
  std::int64_t samples = 0;
  {
    std::lock_guard<std::mutex> guard(lock);
    samples = SamplesToQuiet();
  }
  return samples < 0 ? -1 : static_cast<int>((samples * 1000 + kSampleRate - 1) / kSampleRate);
}

void SpeakerCloseWhenQuiet() {
  if (device != nullptr && SpeakerMillisecondsToQuiet() == 0) SpeakerClose();
}

void SpeakerClose() {
  playing = false;
  if (player.joinable()) player.join();
  if (device != nullptr) alsa.close(device);
  device = nullptr;
  Unload();
  opened = false;
  anchored = false;
  stream = Stream{};
}

}  // namespace hosts
