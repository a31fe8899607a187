/*
 * Checks how a frame becomes terminal output: the process environment decides the kind of picture,
 * and the window size decides where it is placed. Each test builds a fake environment, frames the
 * same small chart and searches the returned bytes for escape sequences, so no real terminal is
 * needed.
 */
#include "platform/terminal_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/graphics_frame.h"

namespace {

using platform::DetectPictureKind;
using platform::FramePicture;
using platform::GraphicsFrame;
using platform::PictureKind;
using platform::TerminalWindow;

// A process environment made of the given entries.
class Environment {
 public:
  Environment(std::initializer_list<std::string> entries) : Environment(std::vector<std::string>(entries)) {}
  explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {
    // The pointers lead into the strings' own buffers, so entries_ must have its final contents
    // here and may not change later. The loop runs by reference because a copy would die with its
    // pass.
    for (std::string& entry : entries_) pointers_.push_back(entry.data());
    // A null pointer ends the list, as in the environ of a real process.
    pointers_.push_back(nullptr);
  }
  char** Get() { return pointers_.data(); }

 private:
  std::vector<std::string> entries_;
  std::vector<char*> pointers_;
};

GraphicsFrame Chart() {
  GraphicsFrame frame;
  frame.FillRect(100, 60, 300, 330, 1);
  frame.FillRect(400, 200, 500, 330, 14);
  return frame;
}

TEST(TerminalGraphics, WhatEachTerminalGets) {
  // TMUX outranks TERM: xterm-kitty alone gives Kitty pictures, but the same TERM inside tmux
  // falls back to character art, as an empty environment does.
  struct Case {
    std::vector<std::string> environment;
    PictureKind kind;
  } cases[] = {
      {{"TERM=xterm-256color"}, PictureKind::CharacterArt},
      {{"TERM=xterm-kitty"}, PictureKind::Kitty},
      {{"TERM=mlterm"}, PictureKind::Sixels},
      {{"TERM=foot"}, PictureKind::Sixels},
      {{"TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,1,0"}, PictureKind::CharacterArt},
      {{"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0"}, PictureKind::CharacterArt},
      {{}, PictureKind::CharacterArt},
  };
  for (const Case& c : cases) {
    Environment env(c.environment);
    EXPECT_EQ(DetectPictureKind(env.Get()), c.kind)
        << (c.environment.empty() ? "(empty)" : c.environment.back());
  }
}

TEST(TerminalGraphics, CharacterArtFillsTheWindowRowByRow) {
  Environment env{"TERM=xterm-256color"};
  // The window reports no pixel sizes here; character art must still fill all 25 rows.
  std::string bytes = FramePicture(Chart(), TerminalWindow{80, 25, 0, 0}, env.Get());
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(bytes.rfind("\0337", 0), 0u) << "the cursor is saved first";
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\0338") << "and given back last";
  EXPECT_NE(bytes.find("\033[2J"), std::string::npos);
  EXPECT_NE(bytes.find("\033[1;"), std::string::npos);
  EXPECT_NE(bytes.find("\033[25;"), std::string::npos) << "down to the last row";
  EXPECT_EQ(bytes.find("\033[26;"), std::string::npos);
  EXPECT_EQ(bytes.find('\n'), std::string::npos) << "rows are placed, never fed";
  EXPECT_EQ(bytes.find("\033_G"), std::string::npos);
  EXPECT_EQ(bytes.find("\033P"), std::string::npos);
}

TEST(TerminalGraphics, AWideWindowCentresThePicture) {
  Environment env{"TERM=xterm-256color"};
  // Of 200 columns the picture takes 80, leaving 120; half of them go to the left, so every row
  // starts at column 61.
  std::string bytes = FramePicture(Chart(), TerminalWindow{200, 30, 10, 20}, env.Get());
  // 30 rows of 20 pixels hold 600 pixels of height: 800 pixels or 80 columns of width.
  EXPECT_NE(bytes.find("\033[1;61H"), std::string::npos);
  EXPECT_NE(bytes.find("\033[30;61H"), std::string::npos);
}

TEST(TerminalGraphics, PixelsForTerminalsThatTakeThem) {
  Environment kitty{"TERM=xterm-kitty"};
  std::string kittyBytes = FramePicture(Chart(), TerminalWindow{80, 25, 10, 20}, kitty.Get());
  EXPECT_NE(kittyBytes.find("\033_G"), std::string::npos);
  // A Kitty picture needs a delete command of its own to go away.
  EXPECT_EQ(platform::PictureRemoval(kitty.Get()), "\033_Ga=d\033\\");
  Environment sixel{"TERM=mlterm"};
  std::string sixelBytes = FramePicture(Chart(), TerminalWindow{80, 25, 10, 20}, sixel.Get());
  EXPECT_NE(sixelBytes.find("\033P"), std::string::npos);
  EXPECT_EQ(platform::PictureRemoval(sixel.Get()), "") << "text drawn over sixels replaces them";
}

}  // namespace
