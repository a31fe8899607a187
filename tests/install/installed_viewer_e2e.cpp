// The installed picture viewer runs inside the installed program: the opening picture shows
// without a second process, with the keys, Ctrl-C, signals and resizes of the viewer program,
// and its screen is kept in the user's cache folder for the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using e2e::kHelpTitle;
using e2e::kMenuTitle;
using e2e::PtyOptions;
using e2e::PtyTerminal;
using testing_support::WorkDir;

// The sample's opening picture in a data folder without an FV.EXE of its own.
void MakeDataFolder(const WorkDir& dir) {
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
}

PtyOptions WithCache(const std::string& cache) {
  PtyOptions options;
  options.environment = {"XDG_CACHE_HOME=" + cache};
  return options;
}

std::string Screen(const PtyTerminal& term) {
  std::string rows;
  for (int row = 1; row <= 25; ++row) rows += term.Row(row) + "\n";
  return rows;
}

// The picture stands when the viewer's character art has ended and no menu is drawn yet.
bool PictureShows(const PtyTerminal& term) {
  std::size_t viewer = term.output.rfind("\033[?1049h\033[?25l\033[H\033[2J");
  return viewer != std::string::npos && term.output.find("\033[0m\033[0m", viewer) != std::string::npos &&
         term.RowsWith(kMenuTitle) == 0;
}

std::string Children(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::string children;
  std::getline(in, children);
  return children;
}

TEST(InstalledViewer, ShowsTheOpeningPictureInTheProgramAndKeysAfterItsKeyStay) {
  WorkDir dir;
  MakeDataFolder(dir);
  PtyTerminal term(INSTALLED_BINARY, dir.Path(), WithCache(dir.Path() + "/cache"));
  ASSERT_TRUE(term.WaitFor([&] { return PictureShows(term); })) << term.Row(1);
  EXPECT_EQ(Children(term.Pid()), "") << "no second program";
  EXPECT_EQ(term.RowsWith("DOS-Fehler"), 0);
  EXPECT_TRUE(term.Raw());
  // The space ends the picture; the "h" typed with it is the menu's.
  term.Send(" h");
  EXPECT_TRUE(term.WaitForText(1, kHelpTitle)) << term.Row(1);
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  e2e::ExpectTerminalGivenBack(term);
}

TEST(InstalledViewer, CtrlCEndsThePictureAndTheProgramAsCtrlBreak) {
  WorkDir dir;
  MakeDataFolder(dir);
  PtyTerminal term(INSTALLED_BINARY, dir.Path(), WithCache(dir.Path() + "/cache"));
  ASSERT_TRUE(term.WaitFor([&] { return PictureShows(term); }));
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  e2e::ExpectTerminalGivenBack(term);
}

TEST(InstalledViewer, AnEndSignalWhileThePictureShowsGivesTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP}) {
    WorkDir dir;
    MakeDataFolder(dir);
    PtyTerminal term(INSTALLED_BINARY, dir.Path(), WithCache(dir.Path() + "/cache"));
    ASSERT_TRUE(term.WaitFor([&] { return PictureShows(term); }));
    term.Signal(sig);
    EXPECT_EQ(term.WaitForExit(), 128 + sig) << sig;
    e2e::ExpectTerminalGivenBack(term);
  }
}

// A picture the address space has no room for ends the program, as any failed allocation does,
// with the terminal given back: a logical screen of 4096x4096 pixels (64 MB) around one pixel.
TEST(InstalledViewer, APictureTooLargeForTheMemoryEndsWith203AndGivesTheTerminalBack) {
#if defined(VESKAR_SANITIZED)
  GTEST_SKIP() << "the sanitizer's allocator answers for the heap itself";
#endif
  WorkDir dir;
  MakeDataFolder(dir);
  dir.Write("BILDER/VESKAR.GIF", std::string("GIF89a\x00\x10\x00\x10\x80\x00\x00"
                                             "\x00\x00\x00\xff\xff\xff"
                                             "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                             "\x02\x02\x44\x01\x00\x3b",
                                             34));
  PtyOptions options = WithCache(dir.Path() + "/cache");
  options.arguments =
      std::vector<std::string>{"-c", std::string("ulimit -v 48000; exec ") + INSTALLED_BINARY};
  PtyTerminal term("/bin/sh", dir.Path(), options);
  EXPECT_EQ(term.WaitForExit(), 203);
  e2e::ExpectTerminalGivenBack(term);
  EXPECT_EQ(term.RowsWith("Laufzeitfehler 203: Speicher ersch\xC3\xB6pft"), 1);
}

// Stopped from outside while the picture shows, the shell takes the terminal; after fg the
// picture has it again: raw keys and the picture drawn anew.
TEST(InstalledViewer, AfterAnOutsideStopThePictureTakesTheTerminalBack) {
  WorkDir dir;
  MakeDataFolder(dir);
  PtyTerminal term(INSTALLED_BINARY, dir.Path(), WithCache(dir.Path() + "/cache"));
  ASSERT_TRUE(term.WaitFor([&] { return PictureShows(term); }));
  term.Signal(SIGSTOP);
  ASSERT_TRUE(term.WaitFor([&] { return e2e::ProcessState(term.Pid()) == 'T'; }));
  term.ShellTakesTheTerminal("\r\n[1]+  Angehalten\r\n\033[H\033[2J$ fg\r\n");
  ASSERT_EQ(term.RowsWith("fg"), 1);
  term.Signal(SIGCONT);
  EXPECT_TRUE(term.WaitFor([&] { return term.RowsWith("fg") == 0 && term.Raw(); }));
  term.Send(" ");
  EXPECT_TRUE(term.WaitFor([&] { return term.RowsWith(kMenuTitle) == 1; })) << "a key without Return acts";
}

TEST(InstalledViewer, AResizeDrawsThePictureAgainInTheNewShape) {
  WorkDir dir;
  MakeDataFolder(dir);
  PtyTerminal term(INSTALLED_BINARY, dir.Path(), WithCache(dir.Path() + "/cache"));
  ASSERT_TRUE(term.WaitFor([&] { return PictureShows(term); }));
  // Where the first row of the art starts: centred in the window's width.
  auto artColumn = [&](std::size_t from) {
    std::size_t at = term.output.find("\033[H\033[2J\033[1;", from);
    return at == std::string::npos ? 0 : std::stoi(term.output.substr(at + 11));
  };
  int before = artColumn(0);
  std::size_t drawn = term.output.size();
  term.Resize(100, 30);
  ASSERT_TRUE(term.WaitFor([&] { return artColumn(drawn) != 0 && PictureShows(term); }));
  EXPECT_GT(artColumn(drawn), before);
  term.Send(" ");
  EXPECT_TRUE(term.WaitFor([&] { return term.RowsWith(kMenuTitle) == 1; }));
}

TEST(InstalledViewer, TheNextStartShowsTheKeptScreenUntilThePictureChanges) {
  WorkDir dir;
  MakeDataFolder(dir);
  const std::string cache = dir.Path() + "/cache";
  // Each start is ended as soon as its picture stands.
  auto opening = [&] {
    PtyTerminal term(INSTALLED_BINARY, dir.Path(), WithCache(cache));
    EXPECT_TRUE(term.WaitFor([&] { return PictureShows(term); }));
    return Screen(term);
  };
  std::string first = opening();
  std::vector<fs::path> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(cache + "/veskar"))
    kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  struct stat folder {
  }, file{};
  ASSERT_EQ(stat((cache + "/veskar").c_str(), &folder), 0);
  ASSERT_EQ(stat(kept[0].c_str(), &file), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_EQ(opening(), first) << "the kept screen";
  EXPECT_EQ(fs::directory_iterator(cache + "/veskar")->path(), kept[0]);
  // A kept screen that is not the picture's, as after a change of the picture, is not shown.
  std::string stale;
  {
    std::ifstream in(kept[0], std::ios::binary);
    stale.assign(std::istreambuf_iterator<char>(in), {});
  }
  dir.CopySample("BILDER/AUTOREN/DORNFELD.GIF", "BILDER/VESKAR.GIF");
  std::string other = opening();
  EXPECT_NE(other, first);
  std::ofstream(kept[0], std::ios::binary | std::ios::trunc) << stale;
  EXPECT_EQ(opening(), other) << "the stale screen is not shown";
}

}  // namespace
