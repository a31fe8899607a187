// The program killed at random moments while it appends, changes and deletes novels: every
// collection file must stay a whole number of records, each in its old or its new state.
// VESKAR_KILL_SEED repeats a run; the seed is named on every failure.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "e2e/screen_texts.h"
#include "pty_terminal.h"
#include "support/fixtures.h"
#include "support/novel_files.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyTerminal;
using novel_files::FileBytes;
using novel_files::Record;
using testing_support::kFileOfKind;
using testing_support::WorkDir;

constexpr int kKills = 200;
constexpr std::size_t kRecordSize = 82;
constexpr std::size_t kLeastNovels = 3;

struct Novel {
  std::string title, author;
};
using Collection = std::vector<Novel>;

std::string Bytes(const Collection& novels) {
  std::string bytes;
  for (const Novel& n : novels) bytes += Record(n.title, n.author);
  return bytes;
}

// The keys of one run and every state the file of its collection passes through, in order.
struct Session {
  int kind = 1;
  std::string keys;
  std::vector<Collection> states;
};

class RunMaker {
 public:
  explicit RunMaker(std::mt19937& random) : random_(random) {}

  Session Make(int kind, Collection novels) {
    run_ = Session{kind, kind == 3 ? "zh" : kind == 1 ? "kh" : "kt", {novels}};
    bool seriesA = kind != 3;
    if (seriesA)
      for (int i = Pick(0, 3); i > 0; --i) Append();
    run_.keys += "a\r";  // the browser, at novel 1
    for (int i = Pick(2, 6); i > 0; --i) {
      if (seriesA && Pick(0, 2) == 0 && Last().size() > kLeastNovels)
        Delete();
      else
        Change();
    }
    return run_;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  const Collection& Last() const { return run_.states.back(); }
  char Letter() { return static_cast<char>('A' + Pick(0, 25)); }

  void Append() {
    Novel novel{"Neu " + std::string(1, Letter()) + std::to_string(Pick(0, 999)),
                "Autor " + std::string(1, Letter())};
    run_.keys += "e" + novel.title + "\r" + novel.author + "\r";
    Collection next = Last();
    next.push_back(novel);
    run_.states.push_back(next);
  }

  // Goes to a novel, deletes the first letter of its title and types another.
  void Change() {
    Collection next = Last();
    std::size_t number = static_cast<std::size_t>(Pick(1, static_cast<int>(next.size())));
    char letter = Letter();
    run_.keys += "g" + std::to_string(number) + "\ra\033[3~" + std::string(1, letter) + "\r\r";
    next[number - 1].title[0] = letter;
    run_.states.push_back(next);
  }

  void Delete() {
    run_.keys += "lj";
    Collection next = Last();
    next.pop_back();
    run_.states.push_back(next);
  }

  std::mt19937& random_;
  Session run_;
};

Collection Starting(int kind) {
  Collection novels;
  for (int i = 1; i <= 6; ++i)
    novels.push_back(
        {"Roman " + std::to_string(kind) + "-" + std::to_string(i), "Autorin " + std::to_string(i)});
  return novels;
}

// The state the file is in, as an index into the run's states (the latest of equal ones); -1
// when it is none of them.
int StateOf(const std::string& bytes, const Session& run) {
  for (int i = static_cast<int>(run.states.size()) - 1; i >= 0; --i)
    if (bytes == Bytes(run.states[static_cast<std::size_t>(i)])) return i;
  return -1;
}

unsigned SeedFromEnvironment() {
  const char* seed = std::getenv("VESKAR_KILL_SEED");
  return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : std::random_device{}();
}

class KillTest : public ::testing::Test {
 protected:
  KillTest() {
    dir.WriteProgram("FV.EXE");
    for (int kind = 1; kind <= 3; ++kind) {
      files[kind] = Starting(kind);
      dir.Write(kFileOfKind[kind], Bytes(files[kind]));
    }
  }

  // Starts the program, types the run's keys at once and kills it after the delay (none: the
  // run is let finish first). The state its file was left in, or -1.
  int Kill(const Session& run, std::chrono::microseconds delay, bool finish) {
    PtyTerminal term(VESKAR_BINARY, dir.Path());
    if (!term.WaitForText(2, kMenuTitle)) return -2;
    term.Send(run.keys);
    if (finish)
      term.WaitFor(
          [&] { return StateOf(FileBytes(kFileOfKind[run.kind]), run) + 1 == int(run.states.size()); });
    else  // reading its output meanwhile, so the program never waits for the terminal
      term.WaitFor([end = std::chrono::steady_clock::now() + delay] {
        return std::chrono::steady_clock::now() >= end;
      });
    term.Signal(SIGKILL);
    if (term.WaitForExit() != 128 + SIGKILL) return -3;
    return StateOf(FileBytes(kFileOfKind[run.kind]), run);
  }

  // Every file a whole number of records; the files the run did not touch as they were.
  void ExpectWholeRecordsAndTheOthersAsTheyWere(int kind, unsigned seed, int attempt) {
    for (int other = 1; other <= 3; ++other) {
      std::string bytes = FileBytes(kFileOfKind[other]);
      EXPECT_EQ(bytes.size() % kRecordSize, 0u)
          << kFileOfKind[other] << ", seed " << seed << ", kill " << attempt;
      if (other == kind) continue;
      EXPECT_EQ(bytes, Bytes(files[other]))
          << kFileOfKind[other] << ", seed " << seed << ", kill " << attempt;
    }
  }

  WorkDir dir;
  Collection files[4];
};

TEST_F(KillTest, EveryRecordFileIsLeftInItsOldOrItsNewStateByAKillAtAnyMoment) {
  unsigned seed = SeedFromEnvironment();
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  RunMaker maker(random);

  // A run let finish shows that the keys do what the states say.
  Session whole = maker.Make(1, files[1]);
  ASSERT_EQ(Kill(whole, {}, true) + 1, int(whole.states.size())) << "keys and states disagree, seed " << seed;
  files[1] = whole.states.back();

  int reached[3] = {};  // kills before the first write, between writes, after the last
  for (int attempt = 1; attempt <= kKills; ++attempt) {
    int kind = std::uniform_int_distribution<int>(1, 3)(random);
    Session run = maker.Make(kind, files[kind]);
    std::chrono::microseconds delay(std::uniform_int_distribution<int>(0, 15000)(random));
    int state = Kill(run, delay, false);
    ASSERT_GE(state, 0) << kFileOfKind[kind] << " is in no state of the run (" << state << "), seed " << seed
                        << ", kill " << attempt;
    ExpectWholeRecordsAndTheOthersAsTheyWere(kind, seed, attempt);
    if (HasFailure()) return;
    files[kind] = run.states[static_cast<std::size_t>(state)];
    ++reached[state == 0 ? 0 : state + 1 < int(run.states.size()) ? 1 : 2];
  }
  std::printf("seed %u: %d kills before the first write, %d between writes, %d after the last\n", seed,
              reached[0], reached[1], reached[2]);
  EXPECT_GT(reached[1], 0) << "no kill came between two writes, seed " << seed;
}

}  // namespace
