// A terminal's replies over a slow link: late and in pieces, they are never keys. The opening
// picture stays until a key, no screen opens by itself and nothing of a reply shows.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyOptions;
using e2e::PtyTerminal;
using testing_support::WorkDir;
using namespace std::chrono_literals;

// The opening picture as the program shows it: the real viewer, with the sample picture.
void WriteViewer(const WorkDir& dir) {
  dir.WriteProgram("FV.EXE", std::string("#!/bin/sh\nexec '") + FV_PROGRAM + "' \"$@\"\n");
  std::ifstream in(std::string(VESKAR_SOURCE_DIR) + "/data/BILDER/VESKAR.GIF", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  dir.Write("BILDER/VESKAR.GIF", bytes.str());
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
}

// Character art holds block and line characters only: a letter or digit is text on the screen.
bool ShowsText(const PtyTerminal& term) {
  for (int row = 1; row <= 25; ++row)
    for (char c : term.Row(row))
      if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return false;
}

bool ShowsReply(const PtyTerminal& term) {
  for (int row = 1; row <= 25; ++row) {
    std::string text = term.Row(row);
    for (const char* part : {"[?", "1;2c", "62;", "$y", "Gi=", ";OK"})
      if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

struct Link {
  std::chrono::milliseconds delay;
  bool byteByByte;
  e2e::Answers answers;
};

std::string LinkName(const Link& link) {
  return std::to_string(link.delay.count()) + "ms" + (link.byteByByte ? "ByteByByte" : "Whole") +
         (link.answers == e2e::Answers::kSixels ? "Vt340" : "Vt100");
}

void PrintTo(const Link& link, std::ostream* out) { *out << LinkName(link); }

class SlowLinkTest : public ::testing::TestWithParam<Link> {};

TEST_P(SlowLinkTest, TheOpeningPictureStaysUntilAKeyAndNoReplyBecomesAKey) {
  WorkDir dir;
  WriteViewer(dir);
  PtyOptions options;
  options.answers = GetParam().answers;
  options.inputDelay = GetParam().delay;
  options.byteByByte = GetParam().byteByByte;
  PtyTerminal term(VESKAR_BINARY, dir.Path(), options);
  ASSERT_TRUE(term.WaitFor([&] { return term.queries > 0 && term.altScreen; }));
  ASSERT_TRUE(term.WaitFor([&] { return term.InputDelivered(); }, 15s));
  term.Settle(600ms);
  EXPECT_EQ(term.RowsWith(kMenuTitle), 0) << "the picture closed by itself";
  EXPECT_FALSE(ShowsText(term)) << term.Row(1);
  term.Send(" ");
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  ASSERT_TRUE(term.WaitFor([&] { return term.InputDelivered(); }, 15s));
  term.Settle(400ms);
  EXPECT_TRUE(term.WaitForText(2, kMenuTitle)) << "a screen opened by itself: " << term.Row(1);
  EXPECT_FALSE(ShowsReply(term));
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  EXPECT_FALSE(ShowsReply(term)) << "nothing of a reply is left for the shell";
  e2e::ExpectTerminalGivenBack(term);
}

TEST_F(SlowLinkTest, TheViewerOnItsOwnWaitsForItsLateReplies) {
  WorkDir dir;
  WriteViewer(dir);
  PtyOptions options;
  options.arguments = {"BILDER\\VESKAR.GIF"};
  options.answers = e2e::Answers::kSixels;
  options.inputDelay = 300ms;
  options.byteByByte = true;
  PtyTerminal term(FV_PROGRAM, dir.Path(), options);
  ASSERT_TRUE(term.WaitFor([&] { return term.queries > 0; }));
  ASSERT_TRUE(term.WaitFor([&] { return term.InputDelivered(); }, 15s));
  term.Settle(600ms);
  EXPECT_TRUE(term.altScreen) << "the picture closed by itself";
  term.Send(" ");
  EXPECT_EQ(term.WaitForExit(), 0);
  EXPECT_FALSE(ShowsReply(term));
}

// As in the PC's keyboard buffer, what is typed after the key that ends the opening picture is
// the program's next key.
TEST_F(SlowLinkTest, KeysTypedAfterTheKeyThatEndsTheOpeningPictureAreKept) {
  WorkDir dir;
  WriteViewer(dir);
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitFor([&] { return term.altScreen && term.Row(12).size() > 20; })) << term.Row(12);
  term.Send(" h");
  EXPECT_TRUE(term.WaitForText(1, e2e::kHelpTitle)) << term.Row(1);
}

INSTANTIATE_TEST_SUITE_P(
    Links, SlowLinkTest,
    testing::Values(Link{150ms, false, e2e::Answers::kAsVterm}, Link{150ms, true, e2e::Answers::kSixels},
                    Link{300ms, false, e2e::Answers::kSixels}, Link{300ms, true, e2e::Answers::kAsVterm},
                    Link{1000ms, false, e2e::Answers::kAsVterm}, Link{1000ms, true, e2e::Answers::kSixels}),
    [](const testing::TestParamInfo<Link>& info) { return LinkName(info.param); });

}  // namespace
