// Pictures on real terminals: the terminal asked once where its environment names no graphics,
// kitty pictures as PNG, a chart on black from edge to edge, graphics through tmux.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/screen_texts.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kExitQuestion;
using e2e::kMenuTitle;

using e2e::Answers;
using e2e::PtyOptions;
using e2e::PtyTerminal;
using testing_support::WorkDir;

// Stands in for FV.EXE and notes what the program found out about the terminal.
constexpr char kNotingViewer[] = "#!/bin/sh\nprintf '%s' \"$VESKAR_PICTURES\" > seen.txt\n";

// The bytes of the kitty picture in the output, from its first piece to the end of its last.
std::string KittyPicture(const std::string& output) {
  // The picture comes in pieces, of which the last carries m=0. Until that piece is in the output
  // the result is empty, so tests can wait for a complete picture.
  std::size_t start = output.find("\033_Ga=T");
  std::size_t last = output.find("m=0;", start);
  if (start == std::string::npos || last == std::string::npos) return "";
  // The + 2 takes in both bytes of the closing escape and backslash.
  return output.substr(start, output.find("\033\\", last) + 2 - start);
}

// A terminal that answers so, with cells of 10x20 pixels, or no cell size when it is 0.
PtyOptions Answering(Answers answers, int cellWidth = 10, int cellHeight = 20) {
  // At 10x20 the kernel reports a window of 800x500 pixels for 80 columns and 25 rows; with 0 it
  // reports no pixels.
  PtyOptions options;
  options.answers = answers;
  options.cellWidth = cellWidth;
  options.cellHeight = cellHeight;
  return options;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Records of invented novels: a title and an author each, 82 bytes.
std::string Records(const std::vector<std::string>& authors) {
  std::string bytes;
  for (std::size_t i = 0; i < authors.size(); ++i) {
    // The length byte counts bytes: "Ilse Brandhuber" is stored as a 15, its letters and 15
    // blanks. An author may have at most 30 bytes, or the padding length wraps.
    std::string title = "Roman " + std::to_string(i + 1);
    bytes += static_cast<char>(title.size()) + title + std::string(50 - title.size(), ' ');
    bytes += static_cast<char>(authors[i].size()) + authors[i] + std::string(30 - authors[i].size(), ' ');
  }
  return bytes;
}

TEST(TerminalPictures, TheTerminalIsAskedOnceAndTheViewerToldTheAnswer) {
  struct Case {
    const char* what;
    Answers answers;
    std::vector<std::string> environment;
    std::string seen;
    int rounds;        // the keyboard is asked about everywhere but on the Linux console
    int kittyQueries;  // only a VT220 or later is asked about kitty graphics
  } cases[] = {
      {"xterm as a VT340", Answers::kSixels, {}, "sixel", 2, 1},
      {"kitty", Answers::kKitty, {}, "kitty", 2, 1},
      {"a VT100 without graphics", Answers::kAsVterm, {}, "art", 1, 0},
      {"named by the environment", Answers::kSixels, {"TERM_PROGRAM=WezTerm"}, "", 1, 0},
      {"already asked", Answers::kSixels, {"VESKAR_PICTURES=kitty"}, "kitty", 1, 0},
      {"the Linux console", Answers::kSixels, {"TERM=linux"}, "", 0, 0},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.WriteProgram("FV.EXE", kNotingViewer);
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
    // With no pixel size the kernel offers nothing about the cells, and the noting viewer records
    // only the kind of pictures.
    PtyOptions options = Answering(c.answers, 0, 0);
    // These entries are set after PtyTerminal has cleared the inherited variables and set TERM, so
    // "TERM=linux" wins over the default and nothing of the tester's own terminal gets in.
    options.environment = c.environment;
    PtyTerminal term(VESKAR_BINARY, dir.Path(), options);
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << c.what;
    EXPECT_EQ(dir.Read("seen.txt"), c.seen) << c.what;
    EXPECT_EQ(term.queries, c.rounds) << c.what;
    EXPECT_EQ(term.kittyQueries, c.kittyQueries) << c.what;
  }
}

// VTE and xterm.js report no pixels to the kernel; their cell size comes from CSI 16 t.
TEST(TerminalPictures, TheCellSizeIsAskedWhereTheKernelKnowsNone) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE", "#!/bin/sh\nprintf '%s %s' \"$VESKAR_PICTURES\" \"$VESKAR_CELL\" > seen.txt\n");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  PtyOptions options = Answering(Answers::kSixels, 0, 0);
  // The report names the height before the width: 20 high and 10 wide become "10x20" in the note
  // below.
  options.cellReport = "\033[6;20;10t";
  PtyTerminal term(VESKAR_BINARY, dir.Path(), options);
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  EXPECT_EQ(dir.Read("seen.txt"), "sixel 10x20");

  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  options.arguments = {"BILDER\\VESKAR.GIF"};
  // Here the viewer runs by itself, without VESKAR_PICTURES from the program, and has to ask the
  // terminal for both answers.
  PtyTerminal viewer(FV_PROGRAM, dir.Path(), options);
  EXPECT_TRUE(viewer.WaitFor([&] { return Contains(viewer.output, "\033P"); }))
      << "sixels, not character art";
  viewer.Send(" ");
  EXPECT_EQ(viewer.WaitForExit(), 0);
}

TEST(TerminalPictures, ASilentTerminalHoldsUpNothingAndNoKeyTypedMeanwhileIsLost) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE", kNotingViewer);
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path(), Answering(Answers::kSilent, 0, 0));
  // Waiting for the question puts the key into the time in which the program still expects an
  // answer.
  ASSERT_TRUE(term.WaitFor([&] { return term.queries == 1; }));
  term.Send("e");
  // The question about leaving appears only if the "e" typed during that wait reached the menu.
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion)) << term.Row(25);
  EXPECT_EQ(dir.Read("seen.txt"), "art");
  EXPECT_EQ(term.queries, 1);
}

TEST(TerminalPictures, TheViewerGivesEachTerminalWhatItAnswers) {
  struct Case {
    Answers answers;
    const char* picture;  // what starts the picture
    const char* absent;
  } cases[] = {
      {Answers::kKitty, "\033_Ga=T,f=100,", "\033P"},
      {Answers::kSixels, "\033P", "\033_Ga=T"},
      {Answers::kSilent, "\033[38;2;", "\033_Ga=T"},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
    PtyOptions options = Answering(c.answers);
    options.arguments = {"BILDER\\VESKAR.GIF"};
    PtyTerminal term(FV_PROGRAM, dir.Path(), options);
    ASSERT_TRUE(term.WaitFor([&] { return Contains(term.output, c.picture); })) << c.picture;
    // Both markers are escape sequences: ESC P opens sixels, ESC _G a kitty command, and 38;2 sets
    // a direct colour for character art.
    EXPECT_FALSE(Contains(term.output, c.absent)) << c.picture;
    EXPECT_EQ(term.kittyQueries, c.answers == Answers::kSilent ? 0 : 1)
        << "asked once, kitty after a VT220's answer";
    if (c.answers == Answers::kKitty) {
      // The wait above ended with the first bytes of the picture; its size can be judged only when
      // the last piece is there.
      ASSERT_TRUE(term.WaitFor([&] { return !KittyPicture(term.output).empty(); }));
      std::string picture = KittyPicture(term.output);
      EXPECT_GT(picture.size(), 1000u);
      // PNG keeps it this small: the raw 24-bit pixels of an 800x500 window would be 1200000
      // bytes.
      EXPECT_LT(picture.size(), 60000u);
      std::cout << "opening picture for kitty: " << picture.size() << " bytes\n";
    }
    term.Send(" ");
    EXPECT_EQ(term.WaitForExit(), 0);
    // WaitForExit has also read what the viewer wrote last, so the screen state and the output are
    // final here.
    EXPECT_FALSE(term.altScreen);
    // The comparison works both ways: the delete command must come for kitty and must not come for
    // the others.
    EXPECT_EQ(c.answers == Answers::kKitty, Contains(term.output, "\033_Ga=d\033\\"))
        << "kitty pictures are taken away at the end";
  }
}

TEST(TerminalPictures, TheWholeWindowIsBlackWhileAChartShows) {
  struct Case {
    Answers answers;
    // Cells in this range are left out of the check. 1 to 80 leaves out the whole row, so for
    // character art only the two corners are awaited; 81 to 0 is an empty range, so for kitty all
    // 2000 cells must be black.
    int fromColumn, toColumn;  // the cells the picture covers, where it is character art
  } cases[] = {{Answers::kAsVterm, 1, 80}, {Answers::kKitty, 81, 0}};
  for (const Case& c : cases) {
    WorkDir dir;
    dir.WriteProgram("FV.EXE");
    // Two authors with two novels and one give the chart slices of unequal size.
    dir.Write("DATEN/KV-HEFTE.DAT", Records({"Ilse Brandhuber", "Ilse Brandhuber", "Konrad Melchinger"}));
    PtyTerminal term(VESKAR_BINARY, dir.Path(), Answering(c.answers));
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    term.Send("k");
    ASSERT_TRUE(term.WaitForText(2, "K a d e n"));
    term.Send("h");
    ASSERT_TRUE(term.WaitFor([&] { return Contains(term.output, "Autorenstatistik"); }));
    term.Send("s");
    ASSERT_TRUE(term.WaitForText(6, "omplett"));
    term.Send("k");
    auto black = [&](int column, int row) { return term.Cell(column, row).backgroundRgb == 0; };
    // The opposite corners show that the clearing has gone from the first cell to the last before
    // the others are examined.
    ASSERT_TRUE(term.WaitFor([&] { return black(1, 1) && black(80, 25); })) << term.Cell(1, 1).backgroundRgb;
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        if (column < c.fromColumn || column > c.toColumn) {
          EXPECT_TRUE(black(column, row)) << column << "," << row;
        }
    if (c.answers == Answers::kKitty) {
      ASSERT_TRUE(term.WaitFor([&] { return !KittyPicture(term.output).empty(); }));
      std::string picture = KittyPicture(term.output);
      EXPECT_GT(picture.size(), 1000u);
      EXPECT_LT(picture.size(), 60000u) << "a chart in a few kilobytes";
      std::cout << "chart for kitty: " << picture.size() << " bytes\n";
    }
  }
}

// A tmux server of the test's own, its socket in the work dir, ended with the test.
class TmuxServer {
 public:
  // The settings and the terminal description must be on disk before tic and tmux run. The
  // description is compiled into the work dir, so the test needs no kitty entry on the machine.
  explicit TmuxServer(const WorkDir& dir, const std::string& settings)
      : socket_(dir.Path() + "/tmux.socket"), conf_(dir.Path() + "/tmux.conf") {
    dir.Write("tmux.conf", settings);
    // The client's terminal claims kitty by its name; its capabilities are xterm's.
    dir.Write("kitty.src", "xterm-kitty|terminal that claims kitty,\n\tuse=xterm-256color,\n");
    std::string compile =
        "tic -x -o '" + dir.Path() + "/terminfo' '" + dir.Path() + "/kitty.src' 2>/dev/null";
    EXPECT_EQ(std::system(compile.c_str()), 0);
    // Through TERMINFO the tmux client finds the entry compiled above under the name xterm-kitty.
    terminfo_ = "TERMINFO=" + dir.Path() + "/terminfo";
  }
  // A tmux server runs apart from its client and could outlive the test. The tests declare this
  // object after the WorkDir, so it is destroyed first, while the folder with the socket still
  // exists.
  ~TmuxServer() {
    std::string end = "tmux -S '" + socket_ + "' kill-server 2>/dev/null";
    // The command fails when the server has already gone with its last session, so its result
    // doesn't matter.
    int ignored = std::system(end.c_str());
    (void)ignored;
  }
  // A copy's destructor would end the server the original still uses.
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  // A client on a terminal that claims kitty, whose session runs the program.
  PtyOptions Client(const std::vector<std::string>& program) const {
    PtyOptions options = Answering(Answers::kAsVterm);
    // The own socket keeps the test away from a tmux the tester is running, and -f replaces the
    // user's settings. What follows new-session is the command the session runs.
    std::vector<std::string> arguments{"-S", socket_, "-f", conf_, "new-session"};
    arguments.insert(arguments.end(), program.begin(), program.end());
    // Set arguments replace the folder PtyTerminal passes by default, so a test that needs the
    // folder names it in the program's command.
    options.arguments = arguments;
    options.term = "xterm-kitty";
    options.environment = {terminfo_};
    return options;
  }

 private:
  std::string socket_, conf_, terminfo_;
};

TEST(TerminalPictures, GraphicsReachAKittyClientOfTmuxWherePassthroughIsOn) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  // With allow-passthrough tmux hands on what a program wraps in its "tmux;" sequence; the status
  // line is off so that the session has all 25 rows.
  TmuxServer tmux(dir, "set -g allow-passthrough on\nset -g status off\n");
  PtyTerminal term("/usr/bin/tmux", dir.Path(), tmux.Client({FV_PROGRAM, "BILDER\\VESKAR.GIF"}));
  ASSERT_TRUE(term.WaitFor([&] { return !KittyPicture(term.output).empty(); }))
      << "tmux unwrapped the picture";
  std::string picture = KittyPicture(term.output);
  // The client's terminal must get the bare kitty command, with the wrapping removed by tmux.
  EXPECT_TRUE(picture.starts_with("\033_Ga=T,f=100,t=d,q=2,C=1,")) << picture.substr(0, 40);
  EXPECT_FALSE(Contains(term.output, "\033Ptmux;"));
  EXPECT_EQ(term.queries, 0) << "tmux is asked, not the terminal";
  term.Send(" ");
  // This is the exit code of the tmux client, which ends when the viewer's end closes the session.
  EXPECT_EQ(term.WaitForExit(), 0);
}

TEST(TerminalPictures, TheProgramLearnsTheClientsTerminalFromTmux) {
  // The two cases differ only in passthrough: without it the program settles for character art,
  // although the client's terminal claims kitty.
  struct Case {
    const char* settings;
    std::string seen;
  } cases[] = {
      {"set -g allow-passthrough on\nset -g status off\n", "kitty,tmux,0,0"},
      {"set -g status off\n", "art"},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.WriteProgram("FV.EXE", kNotingViewer);
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
    TmuxServer tmux(dir, c.settings);
    PtyTerminal term("/usr/bin/tmux", dir.Path(), tmux.Client({VESKAR_BINARY, dir.Path()}));
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << c.seen;
    EXPECT_EQ(dir.Read("seen.txt"), c.seen);
    // The byte 3 is Ctrl-C, typed through the client into the session.
    term.Send("\003");
    EXPECT_EQ(term.WaitForExit(), 0);
  }
}

TEST(TerminalPictures, WithoutPassthroughInTmuxTheViewerDrawsCharacterArt) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  TmuxServer tmux(dir, "set -g status off\n");
  PtyTerminal term("/usr/bin/tmux", dir.Path(), tmux.Client({FV_PROGRAM, "BILDER\\VESKAR.GIF"}));
  // Row drops trailing blanks, so more than 20 bytes in the middle of the screen mean that
  // something is drawn there.
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(12).size() > 20; })) << term.Row(12);
  EXPECT_FALSE(Contains(term.output, "\033_G"));
  term.Send(" ");
  EXPECT_EQ(term.WaitForExit(), 0);
}

// Inside tmux too, what is typed after the key that ends the opening picture is the program's
// next key: the viewer neither flushes the input nor reads past its key.
TEST(TerminalPictures, InTmuxKeysAfterTheOneThatEndsTheOpeningPictureAreKept) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  // The script gives way to the real viewer and hands on its arguments, so the program shows a
  // true opening picture.
  dir.WriteProgram("FV.EXE", std::string("#!/bin/sh\nexec '") + FV_PROGRAM + "' \"$@\"\n");
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  TmuxServer tmux(dir, "set -g status off\n");
  PtyTerminal term("/usr/bin/tmux", dir.Path(), tmux.Client({VESKAR_BINARY, dir.Path()}));
  // The picture must show and the menu must not, or the keys would reach the menu and prove
  // nothing.
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(12).size() > 20 && term.RowsWith(kMenuTitle) == 0; }));
  // Both keys go out in one write, so the "h" already waits in the input when the viewer takes the
  // blank.
  term.Send(" h");
  EXPECT_TRUE(term.WaitForText(1, e2e::kHelpTitle)) << term.Row(1);
}

}  // namespace
