/*
 * Checks how the environment of a terminal and its known facts lead to one way of showing a
 * picture. Environment strings go through DetectTerminal, and the facts it finds go to
 * ChooseOutput together with whether the cell size is known. One test skips the detection and sets
 * the facts by hand, which pins the ranking by itself.
 */
#include "picture_viewer/output_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using picture_viewer::ChooseOutput;
using picture_viewer::DetectTerminal;
using picture_viewer::Output;

// The strings are taken by value because the environment needs writable char pointers into them;
// they live until the call returns. The closing null pointer ends the list, as in a real environ.
Output OutputFor(std::vector<std::string> variables, bool cellSizeKnown = true) {
  std::vector<char*> environment;
  for (std::string& v : variables) environment.push_back(v.data());
  environment.push_back(nullptr);
  return ChooseOutput(DetectTerminal(environment.data()), cellSizeKnown);
}

TEST(PictureViewerOutput, GraphicsWhereTheTerminalHasThemArtElsewhere) {
  EXPECT_EQ(OutputFor({"TERM=xterm-kitty"}), Output::kKitty);
  EXPECT_EQ(OutputFor({"TERM=mlterm"}), Output::kSixel);
  EXPECT_EQ(OutputFor({"TERM=xterm-256color"}), Output::kArtDirect);
  EXPECT_EQ(OutputFor({"TERM=linux"}), Output::kArt16);
}

TEST(PictureViewerOutput, InsideTmuxOrScreenAlwaysArt) {
  EXPECT_EQ(OutputFor({"TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,42,0"}), Output::kArtDirect);
  EXPECT_EQ(OutputFor({"TERM=mlterm", "TMUX=/tmp/tmux-0/default,42,0"}), Output::kArt240);
  EXPECT_EQ(OutputFor({"TERM=tmux-256color"}), Output::kArt240);
  EXPECT_EQ(OutputFor({"TERM=screen"}), Output::kArt240);
}

TEST(PictureViewerOutput, GraphicsNeedTheCellSize) {
  EXPECT_EQ(OutputFor({"TERM=xterm-kitty"}, false), Output::kArtDirect);
  EXPECT_EQ(OutputFor({"TERM=mlterm"}, false), Output::kArt240);
}

TEST(PictureViewerOutput, ColourDepthDecidesTheArt) {
  // The flags pile up and are never reset, so each step shows that the new fact outranks those
  // before it. At the end the multiplexer rules out both graphics modes, and directColour, still
  // set, decides.
  picture_viewer::TerminalFacts facts;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kArtPlain);
  facts.colour16 = true;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kArt16);
  facts.colour256 = true;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kArt240);
  facts.directColour = true;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kArtDirect);
  facts.sixel = true;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kSixel);
  facts.kitty = true;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kKitty);
  facts.multiplexer = true;
  EXPECT_EQ(ChooseOutput(facts, true), Output::kArtDirect);
}

}  // namespace
