// The exit question's tones as the sound card gets them: ALSA's file device records the samples,
// and every tone and pause is measured in the recording.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/screen_texts.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyTerminal;
using testing_support::WorkDir;

constexpr double kSampleRate = 44100;
constexpr double kSamplesPerMs = kSampleRate / 1000;

struct Tone {
  int hertz;
  int milliseconds;
};

constexpr Tone kExitTones[] = {
    {100, 20}, {200, 20}, {300, 20}, {400, 20}, {500, 30}, {600, 20}, {700, 20}, {800, 20}, {900, 20},
    {800, 20}, {700, 20}, {600, 20}, {500, 20}, {400, 20}, {300, 20}, {200, 20}, {100, 20},
};
constexpr int kPauseMs = 5;

// A stretch of the recording: a tone (no sample silent) or a pause (all silent).
struct Stretch {
  bool tone = false;
  std::int64_t samples = 0;
  double hertz = 0;  // from the spacing of the zero crossings
};

std::vector<std::int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                           static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
  return samples;
}

double ZeroCrossingHertz(const std::vector<std::int16_t>& s, std::size_t begin, std::size_t end) {
  std::vector<std::size_t> crossings;
  for (std::size_t i = begin + 1; i < end; ++i)
    if ((s[i] > 0) != (s[i - 1] > 0)) crossings.push_back(i);
  if (crossings.size() < 2) return 0;
  double halfPeriod =
      static_cast<double>(crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
  return kSampleRate / (2 * halfPeriod);
}

// The tones and pauses from the first sound to the last; the silence around them is dropped.
std::vector<Stretch> Stretches(const std::vector<std::int16_t>& s) {
  std::vector<Stretch> stretches;
  std::size_t i = 0;
  while (i < s.size() && s[i] == 0) ++i;
  while (i < s.size()) {
    bool tone = s[i] != 0;
    std::size_t end = i;
    while (end < s.size() && (s[end] != 0) == tone) ++end;
    if (!tone && end == s.size()) break;
    stretches.push_back({tone, static_cast<std::int64_t>(end - i), tone ? ZeroCrossingHertz(s, i, end) : 0});
    i = end;
  }
  return stretches;
}

bool MapsAlsa(int pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libasound") != std::string::npos) return true;
  return false;
}

long Threads(int pid) {
  std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task");
  return std::distance(tasks, std::filesystem::directory_iterator());
}

int ToneCount(const std::vector<Stretch>& stretches) {
  int tones = 0;
  for (const Stretch& s : stretches) tones += s.tone;
  return tones;
}

TEST(Speaker, TheExitTonesLastTheirLengthsSampleForSample) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  const std::string recording = dir.Path() + "/tones.raw";
  dir.Write("asound.conf", "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + recording +
                               "\"\n  format raw\n}\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path(),
                   e2e::WithEnvironment({"ALSA_CONFIG_PATH=" + dir.Path() + "/asound.conf"}));
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, "wirklich beenden? J/N"));
  std::vector<Stretch> stretches;
  // Done once the last tone is followed by silence in the file.
  ASSERT_TRUE(term.WaitFor([&] {
    std::vector<std::int16_t> samples = ReadSamples(recording);
    stretches = Stretches(samples);
    return ToneCount(stretches) == static_cast<int>(std::size(kExitTones)) && samples.size() > 4096 &&
           samples.back() == 0;
  })) << ToneCount(stretches)
      << " tones recorded";

  ASSERT_EQ(stretches.size(), 2 * std::size(kExitTones) - 1);
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const Tone& tone = kExitTones[i / 2];
    const Stretch& s = stretches[i];
    double ms = static_cast<double>(s.samples) / kSamplesPerMs;
    if (i % 2 == 0) {
      ASSERT_TRUE(s.tone) << i;
      EXPECT_NEAR(ms, tone.milliseconds, 1.0) << "tone " << i / 2 + 1;
      EXPECT_NEAR(s.hertz, tone.hertz, tone.hertz * 0.01) << "tone " << i / 2 + 1;
    } else {
      ASSERT_FALSE(s.tone) << i;
      EXPECT_NEAR(ms, kPauseMs, 1.0) << "pause after tone " << i / 2 + 1;
    }
  }
  // Once the tones have sounded the device is closed and the library let go, so no audio
  // thread wakes while the question waits: the recording stops growing.
  term.Settle(std::chrono::milliseconds(300));
  std::size_t closedAt = ReadSamples(recording).size();
  term.Settle(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadSamples(recording).size(), closedAt);
  EXPECT_EQ(Threads(term.Pid()), 1);
  EXPECT_FALSE(MapsAlsa(term.Pid()));
  term.Send("n");
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
}

// ALSA says on stderr that the card is missing; that must not reach the screen, and nothing of
// the sound library stays.
TEST(Speaker, WithoutAnAudioDeviceTheQuestionStillWaitsAndNothingReachesTheScreen) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  dir.Write("asound.conf", "pcm.!default {\n  type hw\n  card 7\n}\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path(),
                   e2e::WithEnvironment({"ALSA_CONFIG_PATH=" + dir.Path() + "/asound.conf"}));
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  EXPECT_FALSE(MapsAlsa(term.Pid())) << "no tone, no sound library";
  std::string menuRow24 = term.Row(24);
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, "wirklich beenden? J/N"));
  term.Send("n");
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(25).find("J/N") == std::string::npos; }));
  EXPECT_EQ(term.Row(24), menuRow24);
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, "wirklich beenden? J/N"));
  term.Settle(std::chrono::milliseconds(600));
  EXPECT_FALSE(MapsAlsa(term.Pid()));
  EXPECT_EQ(Threads(term.Pid()), 1);
  term.Send("j");
  ASSERT_TRUE(term.WaitForText(2, "VESKAR Version 1.0"));
  term.Send(" ");
  EXPECT_EQ(term.WaitForExit(), 0);
}

}  // namespace
