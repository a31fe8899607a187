/*
 * Draws text with the bitmap and triplex fonts and compares the inked box, or the whole frame,
 * with what the font's measurements predict. Text draws one string on a fresh screen, and Start
 * works out where its box must begin for a given justification. The fixture puts the triplex font
 * file in the working folder before each test, since the font is looked up there when graphics
 * start. Tests of a missing, broken or late font switch to a folder of their own first. The last
 * test parses font lines directly, without drawing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "cp437/cp437.h"
#include "graphics/bitmap_font.h"
#include "graphics/graphics.h"
#include "graphics/stroked_font.h"
#include "support/fixtures.h"
#include "support/frames.h"

namespace {

using namespace graphics;
using machine::GraphicsFrame;
using testing_support::Drawn;
using testing_support::InkBox;
using testing_support::PixelBox;
using testing_support::Shifted;
using testing_support::TriplexFontBytes;
using testing_support::WorkDir;

// A glyph with every dot set makes the inked box equal the text box, so bitmap positions can be
// checked to the pixel.
constexpr std::string_view kBlock = "\xDB";      // a glyph that fills its whole cell
constexpr std::string_view kUpperHalf = "\xDF";  // the top four rows of its cell

// Style and justification are set inside the drawing itself, so one call leaves nothing behind for
// the next and two results can be compared.
GraphicsFrame Text(int font, int direction, int size, int alongX, int alongY, int x, int y,
                   std::string_view text) {
  return Drawn([=] {
    SetTextStyle(font, direction, size);
    SetTextJustify(alongX, alongY);
    OutTextXY(x, y, text);
  });
}

// Where the top left corner of a box of the given extent lies for each justification.
int Start(int at, int extent, int justification, bool alongY) {
  // For position 300 and extent 24 the box starts at 300 for left, 288 for centred and 277 for
  // right. The + 1 below makes the last pixel, not the one after it, fall on the given position.
  if (justification == kCentreText) return at - extent / 2;
  bool atStart = justification == (alongY ? kTopText : kLeftText);
  return atStart ? at : at - extent + 1;
}

struct Justification {
  int alongX, alongY;
};
// The nine pairs cover both axes independently, and both fonts are tested against them.
constexpr Justification kJustifications[] = {
    {kLeftText, kTopText},    {kCentreText, kTopText},    {kRightText, kTopText},
    {kLeftText, kCentreText}, {kCentreText, kCentreText}, {kRightText, kCentreText},
    {kLeftText, kBottomText}, {kCentreText, kBottomText}, {kRightText, kBottomText},
};

// Every test runs in a folder with the triplex font, as the sample data has it; the fallback
// tests make folders of their own.
class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("SYSTEM/ROWMANT.JHF", TriplexFontBytes()); }
  WorkDir dir_;
};

TEST_F(GraphicsText, BitmapTextBoxesForEveryJustificationAndBothDirections) {
  const std::string text = std::string(kBlock) + std::string(kBlock) + std::string(kBlock);
  for (int direction : {kHorizontal, kVertical})
    for (int size : {1, 2})
      for (const Justification& j : kJustifications) {
        // Three cells of 8 by 8 pixels make 24 by 8 at size 1 and 48 by 16 at size 2. Vertical
        // text swaps the two, so the justification along x then works on the height of the
        // letters.
        int length = 24 * size, height = 8 * size;
        int width = direction == kVertical ? height : length,
            depth = direction == kVertical ? length : height;
        int left = Start(300, width, j.alongX, false), top = Start(200, depth, j.alongY, true);
        EXPECT_EQ(InkBox(Text(kBitmapFont, direction, size, j.alongX, j.alongY, 300, 200, text)),
                  (PixelBox{left, top, left + width - 1, top + depth - 1}))
            << "direction " << direction << " size " << size << " justify " << j.alongX << "," << j.alongY;
      }
}

TEST_F(GraphicsText, BitmapTextInTheLegendRowAndTheTopRightCorner) {
  // A centred cell starts at 110 - 8 / 2 = 106. Two right-justified cells take 16 columns and end
  // on the last one, so they start at 639 - 16 + 1 = 624.
  EXPECT_EQ(InkBox(Text(kBitmapFont, kHorizontal, 1, kLeftText, kCentreText, 5, 110, kBlock)),
            (PixelBox{5, 106, 12, 113}));
  EXPECT_EQ(InkBox(Text(kBitmapFont, kHorizontal, 1, kRightText, kTopText, 639, 0, "\xDB\xDB")),
            (PixelBox{624, 0, 639, 7}));
}

// The trailing blank leaves no ink but takes a cell, which shows the end the text starts from.
// Upright, the 16-pixel box covers rows 100 to 115 and the first letter has the lower half, 108 to
// 115.
TEST_F(GraphicsText, BitmapTextVerticalTextReadsUpwardsWithItsLettersTurnedLeft) {
  // Horizontal: the first letter at the left, the top half of the glyph at the top.
  EXPECT_EQ(
      InkBox(Text(kBitmapFont, kHorizontal, 1, kLeftText, kTopText, 100, 100, std::string(kUpperHalf) + " ")),
      (PixelBox{100, 100, 107, 103}));
  // Vertical: the first letter at the bottom, the top of the glyph facing left.
  EXPECT_EQ(
      InkBox(Text(kBitmapFont, kVertical, 1, kLeftText, kTopText, 100, 100, std::string(kUpperHalf) + " ")),
      (PixelBox{100, 108, 103, 115}));
}

TEST_F(GraphicsText, BitmapTextSizeMagnifiesEachPixel) {
  // Eight columns and four inked rows, three pixels each, give 24 by 12.
  GraphicsFrame frame = Text(kBitmapFont, kHorizontal, 3, kLeftText, kTopText, 0, 0, kUpperHalf);
  EXPECT_EQ(InkBox(frame), (PixelBox{0, 0, 23, 11}));
  GraphicsFrame tiny = Text(kBitmapFont, kHorizontal, 0, kLeftText, kTopText, 0, 0, kUpperHalf);
  EXPECT_EQ(InkBox(tiny), (PixelBox{0, 0, 7, 3})) << "size 0 counts as 1";
}

TEST_F(GraphicsText, BitmapTextDrawsInTheCurrentColourAndCutsAtTheEdge) {
  GraphicsFrame frame = Drawn([] {
    SetColor(13);
    // Right-justified at column 3, the cell would start at 3 - 8 + 1 = -4; the four columns left
    // of the screen are dropped and columns 0 to 3 remain.
    SetTextJustify(kRightText, kTopText);
    OutTextXY(3, 0, kBlock);
  });
  EXPECT_EQ(InkBox(frame), (PixelBox{0, 0, 3, 7}));
  EXPECT_EQ(frame.At(0, 0), 13);
}

// Plain char may be signed, and then codes above 127, the umlauts among them, would index the
// glyph table with a negative number. Only the first byte is read, so the text must not be empty.
unsigned char Byte(std::string_view cp437) { return static_cast<unsigned char>(cp437[0]); }

// The glyphs come from the VGA console font: letters have their usual shapes, and the German
// umlauts carry their dots above the letter's body.
TEST_F(GraphicsText, BitmapGlyphsOfTheCodePage) {
  const auto& glyphs = graphics::kBitmapGlyphs;
  EXPECT_EQ(glyphs[' '], graphics::BitmapGlyph{});
  EXPECT_EQ(glyphs[0xDB], (graphics::BitmapGlyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(glyphs['A'], (graphics::BitmapGlyph{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
  struct Umlaut {
    std::string_view letter;
    unsigned char base;
  } umlauts[] = {{"ä"_cp, 'a'}, {"ö"_cp, 'o'}, {"ü"_cp, 'u'}, {"Ä"_cp, 'A'}, {"Ö"_cp, 'O'}, {"Ü"_cp, 'U'}};
  for (const Umlaut& u : umlauts) {
    EXPECT_NE(glyphs[Byte(u.letter)], glyphs[u.base]) << u.base;
    EXPECT_NE(glyphs[Byte(u.letter)][0], 0) << "dots in the top row over " << u.base;
  }
  EXPECT_NE(glyphs[Byte("ß"_cp)], glyphs['B']);
  EXPECT_NE(glyphs[Byte("ß"_cp)], graphics::BitmapGlyph{});
}

TEST_F(GraphicsText, BitmapUmlautShowsItsDots) {
  GraphicsFrame plain = Text(kBitmapFont, kHorizontal, 1, kLeftText, kTopText, 0, 0, "a");
  GraphicsFrame umlaut = Text(kBitmapFont, kHorizontal, 1, kLeftText, kTopText, 0, 0, "ä"_cp);
  // The small letter leaves its two top rows blank, and the dots use that room.
  EXPECT_EQ(InkBox(plain).top, 2);
  EXPECT_EQ(InkBox(umlaut).top, 0);
}

TEST_F(GraphicsText, TriplexTitleStaysInsideItsBoxAndFillsItsWidth) {
  // The font is loaded a second time here only for its measurements, so the expected box comes
  // from the same file the drawing uses.
  std::optional<graphics::StrokedFont> font = graphics::StrokedFont::Load("SYSTEM/ROWMANT.JHF");
  ASSERT_TRUE(font);
  const std::string title = "Autorenstatistik:";
  int length = font->Length(title, 4), height = font->Height(4);
  EXPECT_EQ(height, 43);
  EXPECT_GT(length, 350);
  EXPECT_LT(length, 550);
  PixelBox ink = InkBox(Text(kTriplexFont, kHorizontal, 4, kCentreText, kTopText, 319, 1, title));
  // Stroked letters need not touch the edges of their box, so the ink gets some slack: up to 8
  // columns on the left and 11 on the right. It must never leave the box, which is rows 1 to 43 at
  // this size.
  int left = 319 - length / 2;
  EXPECT_GE(ink.left, left);
  EXPECT_LE(ink.left, left + 8);
  EXPECT_LE(ink.right, left + length - 1);
  EXPECT_GE(ink.right, left + length - 12);
  EXPECT_GE(ink.top, 1);
  EXPECT_LE(ink.bottom, 1 + height - 1);
  EXPECT_LT(ink.bottom, 45) << "clear of the caption below it";
  EXPECT_GE(ink.bottom - ink.top, 25) << "capitals of a size-4 title";
}

TEST_F(GraphicsText, TriplexJustificationMovesTheTextByItsBox) {
  std::optional<graphics::StrokedFont> font = graphics::StrokedFont::Load("SYSTEM/ROWMANT.JHF");
  ASSERT_TRUE(font);
  const std::string text = "Romane";
  for (int direction : {kHorizontal, kVertical}) {
    int length = font->Length(text, 2), height = font->Height(2);
    int width = direction == kVertical ? height : length, depth = direction == kVertical ? length : height;
    // Justification must move the picture without changing its shape, so the ink is measured once
    // at left and top, then expected shifted by the difference in box start: -(width / 2) when
    // centred, 1 - width when right-justified.
    PixelBox leftTop = InkBox(Text(kTriplexFont, direction, 2, kLeftText, kTopText, 300, 200, text));
    // With no ink at all the comparisons below would say nothing.
    ASSERT_NE(leftTop, PixelBox{});
    EXPECT_GE(leftTop.left, 300);
    EXPECT_GE(leftTop.top, 200);
    EXPECT_LE(leftTop.right, 300 + width - 1);
    EXPECT_LE(leftTop.bottom, 200 + depth - 1);
    for (const Justification& j : kJustifications) {
      int dx = Start(300, width, j.alongX, false) - 300, dy = Start(200, depth, j.alongY, true) - 200;
      EXPECT_EQ(InkBox(Text(kTriplexFont, direction, 2, j.alongX, j.alongY, 300, 200, text)),
                Shifted(leftTop, dx, dy))
          << "direction " << direction << " justify " << j.alongX << "," << j.alongY;
    }
  }
}

TEST_F(GraphicsText, TriplexVerticalTextIsTheHorizontalTurnedUpwards) {
  GraphicsFrame across = Text(kTriplexFont, kHorizontal, 2, kLeftText, kTopText, 100, 100, "Zeile");
  GraphicsFrame upwards = Text(kTriplexFont, kVertical, 2, kLeftText, kTopText, 100, 100, "Zeile");
  PixelBox a = InkBox(across), u = InkBox(upwards);
  // A quarter turn swaps width and height exactly, which also requires both directions to round
  // their strokes alike.
  EXPECT_EQ(a.right - a.left, u.bottom - u.top);
  EXPECT_EQ(a.bottom - a.top, u.right - u.left);
  EXPECT_GT(u.bottom - u.top, u.right - u.left) << "a word standing on end is tall";
}

TEST_F(GraphicsText, TriplexDiffersFromTheBitmapFont) {
  EXPECT_NE(Text(kTriplexFont, kHorizontal, 4, kCentreText, kTopText, 319, 1, "Autorenstatistik:"),
            Text(kBitmapFont, kHorizontal, 4, kCentreText, kTopText, 319, 1, "Autorenstatistik:"));
}

TEST_F(GraphicsText, TriplexFontFileIsFoundWhateverTheCaseOfItsName) {
  WorkDir lower;
  lower.Write("system/rowmant.jhf", TriplexFontBytes());
  EXPECT_NE(Text(kTriplexFont, kHorizontal, 4, kLeftText, kTopText, 0, 0, "Abc"),
            Text(kBitmapFont, kHorizontal, 4, kLeftText, kTopText, 0, 0, "Abc"));
}

// Without a usable triplex font file, font 1 is the bitmap font one size smaller.
TEST_F(GraphicsText, MissingOrBrokenTriplexFontGivesTheMagnifiedBitmapFont) {
  // Each case writes a single file into its own folder. For "no file" that is the font under
  // another folder name, and for the FIFO it is SYSTEM/X, written so that the SYSTEM folder exists
  // when mkfifo needs it.
  struct Case {
    const char* name;
    const char* path;
    std::string bytes;
    bool fifo = false;  // a FIFO without a writer must not hold the chart
  } cases[] = {
      {"no file", "OTHER/ROWMANT.JHF", "x"},
      {"empty file", "SYSTEM/ROWMANT.JHF", ""},
      {"not a font", "SYSTEM/ROWMANT.JHF", "Dies ist keine Schrift.\n"},
      {"cut short", "SYSTEM/ROWMANT.JHF", TriplexFontBytes().substr(0, 40)},
      {"a FIFO", "SYSTEM/X", "", true},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.Write(c.path, c.bytes);
    if (c.fifo) {
      ASSERT_EQ(mkfifo("SYSTEM/ROWMANT.JHF", 0644), 0);
    }
    GraphicsFrame fallback =
        Text(kTriplexFont, kHorizontal, 4, kCentreText, kTopText, 319, 1, "Autorenstatistik:");
    // A request for size 4 falls back to bitmap size 3, and the whole frame must match, not just
    // its box.
    EXPECT_EQ(fallback, Text(kBitmapFont, kHorizontal, 3, kCentreText, kTopText, 319, 1, "Autorenstatistik:"))
        << c.name;
    EXPECT_EQ(InkBox(fallback).top, 1) << c.name;
    EXPECT_EQ(InkBox(fallback).bottom, 21) << c.name << ": seven rows of capitals, three pixels each";
    // At size 3 the 17 characters take 408 pixels, columns 115 to 522, and the key hint starts
    // after 527. At size 4 they would reach column 590 and run into it.
    EXPECT_LT(InkBox(fallback).right, 639 - 14 * 8) << c.name << ": clear of \"<Esc> - Weiter\"";
  }
}

TEST_F(GraphicsText, ATriplexFontAddedLaterIsReadAtTheNextInitGraph) {
  WorkDir dir;
  // This has to be drawn before the file is written: it shows that a failed lookup is not
  // remembered, as the next drawing finds the font.
  GraphicsFrame before = Text(kTriplexFont, kHorizontal, 2, kLeftText, kTopText, 0, 0, "Abc");
  dir.Write("SYSTEM/ROWMANT.JHF", TriplexFontBytes());
  GraphicsFrame after = Text(kTriplexFont, kHorizontal, 2, kLeftText, kTopText, 0, 0, "Abc");
  EXPECT_EQ(before, Text(kBitmapFont, kHorizontal, 1, kLeftText, kTopText, 0, 0, "Abc"));
  EXPECT_NE(after, before);
}

TEST_F(GraphicsText, StrokedFontReadsGlyphLinesWithEdgesStrokesAndPenUps) {
  // A blank, then '!' as two strokes: a line down and a single point.
  std::optional<graphics::StrokedFont> font =
      graphics::StrokedFont::Parse("12345  1JZ\n12345  5MWRFRT RRY\n");
  // In these Hershey lines five columns hold a number and three the count of pairs, the first pair
  // being the left and right edges. Letters are offsets from 'R': J and Z are -8 and 8, giving
  // width 16, and M and W are -5 and 5, giving 10. The pair " R" lifts the pen.
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Length(" ", 3), 16) << "edges -8 and 8 at one pixel per unit";
  EXPECT_EQ(font->Length("!", 3), 10);
  EXPECT_EQ(font->Length("~", 3), 16) << "a character the font lacks stands in as a blank";
  EXPECT_EQ(font->Height(3), 32);
  EXPECT_FALSE(graphics::StrokedFont::Parse(""));
  // The line claims 99 pairs and has one; Parse gives no font at all instead of a partial one.
  EXPECT_FALSE(graphics::StrokedFont::Parse("12345 99JZ\n")) << "fewer pairs than it counts";
}

}  // namespace
