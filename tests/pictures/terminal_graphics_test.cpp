/*
 * Checks the bytes that draw a VGA frame as kitty graphics, sixels or character art, with no
 * terminal needed. An Environment and a TerminalWindow describe the terminal; FramePicture takes
 * them with a frame, and its bytes are searched for escape sequences or taken apart by KittyIn,
 * Base64Decoded and DecodedPng. The last tests go the other way and feed replies of terminals and
 * of tmux to their parsers. In the literals \033 is the escape byte; an octal escape takes three
 * digits at most, so \0337 is escape and then 7.
 */
#include "pictures/terminal_graphics.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/graphics_frame.h"
#include "pictures/kitty_image.h"
#include "pictures/tmux_pane.h"
#include "terminal/terminal_query.h"

namespace {

using machine::GraphicsFrame;
using pictures::ArtColours;
using pictures::FramePicture;
using pictures::PictureKind;
using pictures::PictureTerminalOf;
using pictures::TerminalWindow;

// A process environment made of the given entries.
class Environment {
 public:
  Environment(std::initializer_list<std::string> entries) : Environment(std::vector<std::string>(entries)) {}
  explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {
    // The pointers lead into the strings of entries_, so they are taken after the move, and
    // entries_ must stay unchanged while the result of Get is in use.
    for (std::string& entry : entries_) pointers_.push_back(entry.data());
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

// Every colour, lines, and 34 rows of 18 letter-sized cells of speckle where a legend stands:
// more detail than any chart has.
GraphicsFrame BusyChart() {
  GraphicsFrame frame;
  for (int colour = 0; colour < 16; ++colour) frame.FillRect(colour * 40, 0, colour * 40 + 39, 29, colour);
  for (int i = 0; i < 25; ++i) frame.Line(320, 240, i * 25, 479, static_cast<std::uint8_t>(1 + i % 15));
  std::uint32_t seed = 12345;
  for (int row = 0; row < 34; ++row)
    for (int x = 5; x < 5 + 18 * 8; ++x)
      for (int y = 40 + row * 12; y < 48 + row * 12; ++y) {
        // The fixed seed gives the same speckle in each run. The unsigned product may wrap round,
        // and as the low bits of such a generator repeat soon, the choice is made from bit 16
        // upwards; about one pixel in three is set.
        seed = seed * 1103515245 + 12345;
        if ((seed >> 16) % 3 == 0) frame.Plot(x, y, 15);
      }
  return frame;
}

// Collects six bits per character and gives out a byte once eight are there. "Zg==" has the values
// 25 and 32: group is 1632 with 12 bits, and 1632 >> 4 is 102, the letter f. The padding is no
// digit and ends the loop.
std::string Base64Decoded(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    std::size_t value = digits.find(c);
    if (value == std::string::npos) break;
    group = group << 6 | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) bits -= 8, bytes += static_cast<char>((group >> bits) & 0xFF);
  }
  return bytes;
}

// The pieces of the kitty picture in the bytes: their keys, and their data joined.
struct KittyPicture {
  std::vector<std::string> keys;
  std::string data;
};

KittyPicture KittyIn(const std::string& bytes) {
  KittyPicture picture;
  for (std::size_t at = bytes.find("\033_G"); at != std::string::npos; at = bytes.find("\033_G", at + 1)) {
    std::size_t semicolon = bytes.find(';', at), end = bytes.find("\033\\", at);
    // A removal has no semicolon of its own, so the one found belongs to a later sequence or is
    // npos; both lie beyond this sequence's end.
    if (semicolon > end) continue;  // a removal, no piece
    picture.keys.push_back(bytes.substr(at + 3, semicolon - at - 3));
    picture.data += bytes.substr(semicolon + 1, end - semicolon - 1);
  }
  return picture;
}

std::vector<std::uint8_t> DecodedPng(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

// A well-formed VESKAR_PICTURES goes before TERM: "art" holds even xterm-kitty to character art.
// With tmux it needs both numbers, so "sixel,tmux" is ignored and TERM decides. Under TMUX without
// it xterm-kitty gets art, but in direct colours.
TEST(TerminalGraphics, WhatEachTerminalGets) {
  struct Case {
    std::vector<std::string> environment;
    PictureKind kind;
    ArtColours colours;
    bool throughTmux = false;
  } cases[] = {
      {{"TERM=xterm-256color"}, PictureKind::CharacterArt, ArtColours::Direct},
      {{"TERM=xterm-kitty"}, PictureKind::Kitty, ArtColours::Direct},
      {{"TERM=mlterm"}, PictureKind::Sixels, ArtColours::Indexed240},
      {{"TERM=foot"}, PictureKind::Sixels, ArtColours::Indexed240},
      {{"TERM=linux"}, PictureKind::CharacterArt, ArtColours::Indexed16},
      {{"TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,1,0"}, PictureKind::CharacterArt, ArtColours::Direct},
      {{"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0"},
       PictureKind::CharacterArt,
       ArtColours::Indexed240},
      {{"TERM=screen"}, PictureKind::CharacterArt, ArtColours::Indexed240},
      {{}, PictureKind::CharacterArt, ArtColours::Indexed240},
      // What the terminal answered, or tmux said, is kept for the run.
      {{"TERM=xterm-256color", "VESKAR_PICTURES=sixel"}, PictureKind::Sixels, ArtColours::Direct},
      {{"TERM=xterm-256color", "VESKAR_PICTURES=kitty"}, PictureKind::Kitty, ArtColours::Direct},
      {{"TERM=xterm-kitty", "VESKAR_PICTURES=art"}, PictureKind::CharacterArt, ArtColours::Direct},
      {{"TERM=screen", "TMUX=/tmp/x,1,0", "VESKAR_PICTURES=kitty,tmux,0,0"},
       PictureKind::Kitty,
       ArtColours::Direct,
       true},
      // Anything else there counts for nothing.
      {{"TERM=xterm-kitty", "VESKAR_PICTURES=yes"}, PictureKind::Kitty, ArtColours::Direct},
      {{"TERM=xterm-kitty", "VESKAR_PICTURES=sixel,tmux"}, PictureKind::Kitty, ArtColours::Direct},
      {{"TERM=xterm-256color", "VESKAR_PICTURES="}, PictureKind::CharacterArt, ArtColours::Direct},
  };
  for (const Case& c : cases) {
    Environment env(c.environment);
    std::string what = c.environment.empty() ? "(empty)" : c.environment.back();
    pictures::PictureTerminal terminal = PictureTerminalOf(env.Get());
    EXPECT_EQ(terminal.kind, c.kind) << what;
    EXPECT_EQ(terminal.colours, c.colours) << what;
    EXPECT_EQ(terminal.throughTmux, c.throughTmux) << what;
  }
}

TEST(TerminalGraphics, PixelsNeedTheCellSizeAndArtCountsVgaCells) {
  pictures::PictureTerminal kitty{PictureKind::Kitty, ArtColours::Direct};
  EXPECT_EQ(pictures::KindIn(kitty, TerminalWindow{80, 25, 10, 20}), PictureKind::Kitty);
  EXPECT_EQ(pictures::KindIn(kitty, TerminalWindow{80, 25, 0, 0}), PictureKind::CharacterArt);
  EXPECT_EQ(pictures::KindIn(kitty, TerminalWindow{80, 25, 10, 0}), PictureKind::CharacterArt);
  // Art is made of text cells, so it is laid out in cells of 8 by 16 pixels however large the
  // terminal's own are; sixels keep the real size.
  TerminalWindow art = pictures::CountedWindow(PictureKind::CharacterArt, TerminalWindow{90, 30, 16, 32});
  EXPECT_EQ(art.columns, 90);
  EXPECT_EQ(art.rows, 30);
  EXPECT_EQ(art.cellWidth, 8);
  EXPECT_EQ(art.cellHeight, 16);
  TerminalWindow sixels = pictures::CountedWindow(PictureKind::Sixels, TerminalWindow{90, 30, 16, 32});
  EXPECT_EQ(sixels.cellWidth, 16);
  EXPECT_EQ(sixels.cellHeight, 32);
}

// Art works with a cell size of 0. Rows are found by their cursor sequence with the column left
// open: row 25 must be there, row 26 must not.
TEST(TerminalGraphics, CharacterArtFillsTheWindowRowByRow) {
  Environment env{"TERM=xterm-256color"};
  std::string bytes = FramePicture(Chart(), TerminalWindow{80, 25, 0, 0}, env.Get());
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

// The order counts: attributes are reset, black is set, and only then is the screen cleared, since
// terminals may erase in the current background colour. Direct colours get black as 48;2;0;0;0,
// indexed ones as 40.
TEST(TerminalGraphics, TheWholeWindowIsBlackBeforeThePicture) {
  struct Case {
    const char* term;
    const char* start;
  } cases[] = {
      {"TERM=xterm-256color", "\0337\033[0m\033[48;2;0;0;0m\033[H\033[2J"},
      {"TERM=xterm-kitty", "\0337\033[0m\033[48;2;0;0;0m\033[H\033[2J"},
      {"TERM=linux", "\0337\033[0m\033[40m\033[H\033[2J"},
      {"TERM=tmux-256color", "\0337\033[0m\033[40m\033[H\033[2J"},
  };
  for (const Case& c : cases) {
    Environment env{c.term};
    EXPECT_TRUE(FramePicture(Chart(), TerminalWindow{100, 30, 10, 20}, env.Get()).starts_with(c.start))
        << c.term;
  }
}

TEST(TerminalGraphics, AWideWindowCentresThePicture) {
  Environment env{"TERM=xterm-256color"};
  std::string bytes = FramePicture(Chart(), TerminalWindow{200, 30, 10, 20}, env.Get());
  // 30 rows of 16 pixels hold 480 pixels of height: 640 pixels or 80 columns of width.
  EXPECT_NE(bytes.find("\033[1;61H"), std::string::npos);
  // The picture fills 80 of 200 columns, so (200 - 80) / 2 = 60 stay free on the left and it
  // begins in column 61, in the last row as in the first.
  EXPECT_NE(bytes.find("\033[30;61H"), std::string::npos);
}

TEST(TerminalGraphics, PixelsForTerminalsThatTakeThem) {
  Environment kitty{"TERM=xterm-kitty"};
  std::string kittyBytes = FramePicture(Chart(), TerminalWindow{80, 25, 10, 20}, kitty.Get());
  EXPECT_NE(kittyBytes.find("\033_G"), std::string::npos);
  // Kitty keeps pictures apart from the text, so they need a sequence of their own to go away.
  EXPECT_EQ(pictures::PictureRemoval(kitty.Get()), "\033_Ga=d\033\\");
  Environment sixel{"TERM=mlterm"};
  std::string sixelBytes = FramePicture(Chart(), TerminalWindow{80, 25, 10, 20}, sixel.Get());
  EXPECT_NE(sixelBytes.find("\033P"), std::string::npos);
  EXPECT_EQ(pictures::PictureRemoval(sixel.Get()), "") << "text drawn over sixels replaces them";
}

// Sixels are the frame's own pixels: smaller where the window is, never larger, and centred.
// Smaller, the texts stand in cells over the art.
TEST(TerminalGraphics, SixelsAtMostAtTheFramesOwnSize) {
  Environment sixel{"TERM=mlterm"};
  GraphicsFrame frame = Chart();
  frame.AddText({"Titel", 300, 1, 40, 8, false, 1, 15});
  // The last row is kept free. In the first window 24 rows of 13 pixels give a height of 312,
  // which at 4:3 asks for 416 of width; whole columns of 6 make that 69 columns or 414, and (80 -
  // 69) / 2 = 5 leads to column 6. In the third, 640 by 480 takes 64 columns and 24 rows: (59 -
  // 24) / 2 = 17 and (200 - 64) / 2 = 68 give row 18, column 69.
  struct Case {
    TerminalWindow window;
    const char* start;
    // The word can be found in the bytes when it is sent as characters; at full size it is part of
    // the pixels.
    bool textInCells;
  } cases[] = {
      {{80, 25, 6, 13}, "\033[1;6H\033P0;1;0q\"1;1;414;312", true},
      {{80, 25, 10, 20}, "\033[1;9H\033P0;1;0q\"1;1;640;480", false},
      {{200, 60, 10, 20}, "\033[18;69H\033P0;1;0q\"1;1;640;480", false},
  };
  for (const Case& c : cases) {
    std::string bytes = FramePicture(frame, c.window, sixel.Get());
    EXPECT_NE(bytes.find(c.start), std::string::npos)
        << c.window.columns << "x" << c.window.rows << ": " << bytes.substr(0, 60);
    EXPECT_EQ(bytes.find("Titel") != std::string::npos, c.textInCells) << c.window.cellWidth;
  }
}

TEST(TerminalGraphics, KittyGetsTheChartAsAPngOfAFewKilobytes) {
  Environment kitty{"TERM=xterm-kitty"};
  GraphicsFrame frame = BusyChart();
  std::string bytes = FramePicture(frame, TerminalWindow{80, 25, 10, 20}, kitty.Get());
  // The raw pixels would be 640 * 480 * 3 = 921600 bytes. The limit counts everything sent, with
  // the third that base64 adds.
  EXPECT_LT(bytes.size(), 60000u);
  KittyPicture picture = KittyIn(bytes);
  ASSERT_GE(picture.keys.size(), 2u);
  // 24 rows of 20 pixels hold 480: 64 columns of 10 from column 9, the last row kept free.
  EXPECT_EQ(picture.keys.front(), "a=T,f=100,t=d,q=2,C=1,c=64,r=24,m=1");
  EXPECT_NE(bytes.find("\033[2J\033_Ga=d\033\\\033[1;9H\033_Ga=T"), std::string::npos)
      << "a picture drawn again replaces the one before";
  for (std::size_t i = 1; i + 1 < picture.keys.size(); ++i) EXPECT_EQ(picture.keys[i], "m=1");
  EXPECT_EQ(picture.keys.back(), "m=0");
  EXPECT_EQ(DecodedPng(Base64Decoded(picture.data)), frame.RgbPixels()) << "pixel for pixel";
}

TEST(TerminalGraphics, InsideTmuxGraphicsArePassedToTheClientsTerminal) {
  // The 2 and 5 are the pane's top and left on the client's screen: row 1 and column 9 inside the
  // pane become row 3 and column 14.
  Environment kitty{"TERM=screen", "TMUX=/tmp/x,1,0", "VESKAR_PICTURES=kitty,tmux,2,5"};
  std::string bytes = FramePicture(BusyChart(), TerminalWindow{80, 25, 10, 20}, kitty.Get());
  EXPECT_NE(bytes.find("\033[2J\033Ptmux;\033\033_Ga=d\033\033\\\033\\"), std::string::npos);
  std::size_t wrapped = bytes.find("\033Ptmux;\033\033[");
  ASSERT_NE(wrapped, std::string::npos);
  // Inside a wrapping each escape is doubled, so another escape must stand before the graphics
  // sequence. Reading at - 1 needs bytes that begin with something else, here the saving of the
  // cursor.
  for (std::size_t at = bytes.find("\033_G"); at != std::string::npos; at = bytes.find("\033_G", at + 1))
    EXPECT_EQ(bytes[at - 1], '\033') << "no piece goes to tmux itself, at " << at;
  EXPECT_EQ(bytes.find("\033Ptmux;\033\033[3;14H\033\033_Ga=T,f=100,"), wrapped)
      << "the cursor is placed on the client's terminal, below and right of the pane's corner";
  std::size_t pieces = 0;
  for (std::size_t at = wrapped; at != std::string::npos; at = bytes.find("\033Ptmux;", at + 1)) {
    // An escape and backslash right after another escape end the piece inside, not the wrapping,
    // so the search goes on two bytes later until the pair follows something else.
    std::size_t end = bytes.find("\033\\", at);
    while (end != std::string::npos && bytes[end - 1] == '\033') end = bytes.find("\033\\", end + 2);
    std::string inner = bytes.substr(at + 7, end - at - 7);
    EXPECT_TRUE(inner.find("\033\033_G") != std::string::npos) << inner.substr(0, 40);
    EXPECT_TRUE(inner.ends_with("\033\033\\")) << "each piece ends inside its wrapping";
    ++pieces;
  }
  EXPECT_GE(pieces, 2u);
  EXPECT_EQ(pictures::PictureRemoval(kitty.Get()), "\033Ptmux;\033\033_Ga=d\033\033\\\033\\");

  Environment sixel{"TERM=screen", "TMUX=/tmp/x,1,0", "VESKAR_PICTURES=sixel,tmux,0,0"};
  bytes = FramePicture(Chart(), TerminalWindow{80, 25, 10, 20}, sixel.Get());
  EXPECT_NE(bytes.find("\033Ptmux;\033\033[1;9H\033\033P"), std::string::npos);
  // From the inside out: the end of the sixels with its escape doubled, the end of the wrapping,
  // then the reset and the cursor given back, both unwrapped because they are meant for tmux.
  EXPECT_TRUE(bytes.ends_with("\033\033\\\033\\\033[0m\0338"));
}

TEST(TerminalGraphics, ForTmuxDoublesEveryEscape) {
  EXPECT_EQ(pictures::ForTmux(""), "\033Ptmux;\033\\");
  EXPECT_EQ(pictures::ForTmux("\033[1;1H\033_Gm=0;\033\\"),
            "\033Ptmux;\033\033[1;1H\033\033_Gm=0;\033\033\\\033\\");
}

TEST(TerminalGraphics, Base64AndPieces) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFF\x00\x80", 3), "/wCA"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(pictures::Base64(bytes), text) << text;
  std::vector<std::string> pieces = pictures::KittyPictureSequences(std::string(6000, 'x'), 3, 2);
  ASSERT_EQ(pieces.size(), 2u) << "8000 characters in pieces of 4096";
  const std::string head = "\033_Ga=T,f=100,t=d,q=2,C=1,c=3,r=2,m=1;";
  EXPECT_TRUE(pieces[0].starts_with(head));
  EXPECT_EQ(pieces[0].size(), head.size() + 4096 + 2);
  EXPECT_TRUE(pieces[1].starts_with("\033_Gm=0;"));
  // The opening takes 3, the key with its semicolon 4, the characters left over 3904 and the end
  // 2, together 3913.
  EXPECT_EQ(pieces[1].size(), 3 + 4 + 8000 - 4096 + 2u);
  EXPECT_EQ(pictures::KittyPictureSequences("", 1, 1).size(), 1u);
}

// Sixels are known by a parameter that is exactly 4, so 14 and 42 don't count; kitty is known by
// an OK whose sequence is complete.
TEST(TerminalGraphics, QueryRepliesOfEachTerminal) {
  struct Case {
    const char* what;
    std::string bytes;
    // The number of complete attribute replies: two rounds give 2, a reply cut off gives 0.
    int attributes;
    bool sixels, kitty;
    int cellWidth, cellHeight, numLock, metaEscape;
  } cases[] = {
      {"xterm", "\033[?1035;1$y\033[?1036;2$y\033[?64;1;2;6;9;15;16;17;18;21;22;28c", 1, false, false, 0, 0,
       1, 2},
      {"xterm as a VT340", "\033[?63;1;2;4;6;9;15;22c", 1, true, false, 0, 0, 0, 0},
      {"four only as part of a number", "\033[?64;14;42c", 1, false, false, 0, 0, 0, 0},
      {"kitty", "\033_Gi=31;OK\033\\\033[?62;c", 1, false, true, 0, 0, 0, 0},
      {"kitty refuses", "\033_Gi=31;EINVAL:bad\033\\\033[?62;4c", 1, true, false, 0, 0, 0, 0},
      {"mlterm: the cell, then the text area", "\033[6;22;10t\033[4;528;800t\033[?63;4c", 1, true, false, 10,
       22, 0, 0},
      {"VTE: the text area only", "\033[?1035;4$y\033[?1036;1$y\033[4;550;800t\033[?65;1;9c", 1, false, false,
       10, 22, 4, 1},
      {"a cell no font has", "\033[6;20000;10t\033[4;0;800t\033[?62;c", 1, false, false, 0, 0, 0, 0},
      {"both rounds", "\033[?62;c\033_Gi=31;OK\033\\\033[?62;c", 2, false, true, 0, 0, 0, 0},
      {"keys around the replies", "ab\033_Gi=31;OK\033\\\r\033[A\033[?1;2cq", 1, false, true, 0, 0, 0, 0},
      {"silent", "", 0, false, false, 0, 0, 0, 0},
      {"a reply cut off", "\033[?62;4", 0, false, false, 0, 0, 0, 0},
      {"a kitty reply cut off", "\033_Gi=31;OK", 0, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The 80 columns and 25 rows serve to work out a cell from the text area: 800 / 80 = 10 and
    // 550 / 25 = 22 for VTE. A cell reported directly wins: for mlterm 528 / 25 would give 21, yet
    // 22 is expected.
    terminal::TerminalReplies replies = terminal::ReadTerminalReplies(c.bytes, 80, 25);
    EXPECT_EQ(replies.attributes, c.attributes) << c.what;
    EXPECT_EQ(replies.sixels, c.sixels) << c.what;
    EXPECT_EQ(replies.kitty, c.kitty) << c.what;
    EXPECT_EQ(replies.cellWidth, c.cellWidth) << c.what;
    EXPECT_EQ(replies.cellHeight, c.cellHeight) << c.what;
    EXPECT_EQ(replies.numLockMode, c.numLock) << c.what;
    EXPECT_EQ(replies.metaEscapeMode, c.metaEscape) << c.what;
    EXPECT_EQ(replies.bytes, c.bytes) << "everything goes on to the key decoder";
  }
}

// The five fields are parted by bars, as the features contain commas themselves. The line end
// after the last number must not spoil it.
TEST(TerminalGraphics, WhatTmuxSaysOfItsPane) {
  pictures::TmuxPane pane = pictures::ReadTmuxPane("1|xterm-kitty|256,RGB,sixel|3|41\n");
  EXPECT_TRUE(pane.passthrough);
  EXPECT_EQ(pane.clientTerm, "xterm-kitty");
  EXPECT_EQ(pane.clientFeatures, "256,RGB,sixel");
  EXPECT_EQ(pane.top, 3);
  EXPECT_EQ(pane.left, 41);
  pane = pictures::ReadTmuxPane("0|xterm-256color||0|0\n");
  EXPECT_FALSE(pane.passthrough);
  pane = pictures::ReadTmuxPane("");
  EXPECT_FALSE(pane.passthrough);
  EXPECT_EQ(pane.clientTerm, "");
}

}  // namespace
