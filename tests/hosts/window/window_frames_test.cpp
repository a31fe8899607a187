// The window's frames, pixel for pixel: the program's screens as the VGA shows them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "collections/data_entry.h"
#include "hosts/script/script_host.h"
#include "hosts/window/vga_screen.h"
#include "picture_viewer/gif_picture.h"
#include "picture_viewer/window_pictures.h"
#include "shell/exit_screens.h"
#include "shell/main_program.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_charts.h"
#include "statistics/statistics_range.h"
#include "support/collection_files.h"
#include "support/fixtures.h"
#include "support/frames.h"
#include "support/novel_files.h"
#include "support/run_screen.h"
#include "window_fixture.h"

namespace {

using hosts::Script;
using hosts::Snapshot;
using testing_support::WorkDir;
using window_testing::milliseconds;
using WindowFrames = window_testing::WindowTest;

// Runs the whole program on an empty script and returns the screen it ended with. The work folder
// goes away on return, but the snapshot is a value and outlives it.
Snapshot MainMenu() {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  return hosts::RunScript(Script(), shell::VeskarMain).finalScreen;
}

TEST_F(WindowFrames, MainMenuAtTwiceTheSize) {
  Snapshot menu = MainMenu();
  // ExpectText inverts the pointer's cell only if the snapshot shows a pointer, so without one
  // that part would go unchecked.
  ASSERT_TRUE(menu.pointerShown);
  ShowSnapshot(menu);
  ExpectText(menu, true, true);
  // The double frame of row 1 joins across the ninth column; the letters leave it blank.
  EXPECT_EQ(menu.screen[1].ch, 0xCD);
  EXPECT_EQ(WindowPixel(2 * 17, 2 * 6), 0x55FFFFu) << "═ in colour 11 through its ninth column";
  EXPECT_EQ(WindowPixel(2 * 17, 2 * 7), 0x0000AAu) << "between its lines the blue of the frame";
  // Larger by 100x100 pixels: still twice the size, with 50 and 50 black pixels around it.
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 1540, 900);
  EXPECT_FALSE(host.KeyReady()) << "the resize is no key";
  ExpectText(menu, true, true, 50, 50);
}

TEST_F(WindowFrames, ScaleIsAWholeMultipleWithBlackBarsAndTheShapeKept) {
  using hosts::FitScreen;
  using hosts::WindowArea;
  EXPECT_EQ(FitScreen(1440, 800, 720, 400), (WindowArea{0, 0, 1440, 800}));
  EXPECT_EQ(FitScreen(1540, 900, 720, 400), (WindowArea{50, 50, 1440, 800})) << "still twice, bars around";
  // The smaller multiple counts: 1920 / 640 is 3 but 1080 / 480 only 2, giving 1280x960 with
  // margins of 640 / 2 and 120 / 2.
  EXPECT_EQ(FitScreen(1920, 1080, 640, 480), (WindowArea{320, 60, 1280, 960})) << "the graphics mode";
  EXPECT_EQ(FitScreen(1000, 400, 720, 400), (WindowArea{140, 0, 720, 400}));
  // Below one the scale may be a fraction: 360 / 720 is a half, so the height is 200 and 100 rows
  // stay free above and below.
  EXPECT_EQ(FitScreen(360, 400, 720, 400), (WindowArea{0, 100, 360, 200})) << "smaller than once: shape kept";
  EXPECT_EQ(hosts::OpeningScale(1920, 1050, 720, 400), 2);
  // The desktop is narrower than the 720 dots, yet the opening scale does not drop below 1.
  EXPECT_EQ(hosts::OpeningScale(640, 480, 720, 400), 1);
}

TEST_F(WindowFrames, FieldWithItsBlinkingUnderlineCursor) {
  WorkDir dir;
  dir.Write(testing_support::kFileOfKind[1], novel_files::Numbered(2));
  Snapshot field = novel_files::RunOpen(1, Script().Text("Wär"), collections::EnterNovel).finalScreen;
  ASSERT_TRUE(field.cursorVisible);
  ShowSnapshot(field);
  ExpectText(field, true, true);
  int x = (field.cursorColumn - 1) * 18, y = (field.cursorRow - 1) * 32;
  EXPECT_NE(WindowPixel(x, y + 27), 0x000000u) << "the cursor on line 13 of the cell";
  now = milliseconds(120);  // eight refreshes of 70 Hz later: the cursor's dark half
  host.Show();
  ExpectText(field, true, false);
  EXPECT_EQ(WindowPixel(x, y + 27), 0x000000u);
  // 240 ms are sixteen refreshes, a full round of the cursor, so it is lit again.
  now = milliseconds(240);
  host.Show();
  ExpectText(field, true, true);
}

TEST_F(WindowFrames, ClosingScreenBlinksInBothPhases) {
  Snapshot closing = testing_support::RunScreen(Script(), shell::ShowClosingScreen).finalScreen;
  // Without a blinking cell both phases would look alike and the test would show nothing.
  ASSERT_TRUE(hosts::AnyBlinkingCell(closing.screen));
  ShowSnapshot(closing);
  ExpectText(closing, true, true);
  hosts::ScreenPixels lit = host.WindowPixels();
  now = milliseconds(240);  // sixteen refreshes later: blinking characters are dark
  host.Show();
  // The cursor is lit again while the characters are dark, because their half of the round lasts
  // sixteen refreshes and the cursor's only eight.
  ExpectText(closing, false, true);
  EXPECT_NE(host.WindowPixels(), lit);
}

TEST_F(WindowFrames, PieChartInTheGraphicsModeCentredAtItsWholeMultiple) {
  WorkDir dir;
  dir.Write("SYSTEM/ROWMANT.JHF", testing_support::TriplexFontBytes());
  // The chart is drawn from these program-wide values, so they are set before Drawn runs it. The
  // counts 5, 3 and 2 add up to the 10 of the range.
  statistics::Tally = {{"Ada Brenner", 5}, {"Ben Corvin", 3}, {"Cara Dorn", 2}};
  statistics::CurrentRange = {1, 10};
  machine::GraphicsFrame pie = testing_support::Drawn(statistics::DrawPieChart);
  // An empty frame would match a black window, and the comparison below would pass without a
  // chart.
  ASSERT_NE(testing_support::InkBox(pie), testing_support::PixelBox{});
  host.frame = pie;
  host.graphicsMode = true;
  host.Show();
  // 640x480 fits the 1440x800 window once: at (400, 160), black around it.
  hosts::ScreenPixels shown = host.WindowPixels();
  int mismatches = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      bool inside = x >= 400 && x < 1040 && y >= 160 && y < 640;
      // The frame holds colour numbers, which the VGA's table turns into the window's RGB values.
      std::uint32_t want = inside ? window_testing::kVga[pie.At(x - 400, y - 160)] : 0;
      mismatches += shown.rgb[hosts::PixelIndex(x, y, shown.width)] != want;
    }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(WindowFrames, PictureOfTheViewerCentredOnBlackUntilAKey) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  picture_viewer::LoadedPicture gif = picture_viewer::LoadPicture("BILDER\\VESKAR.GIF");
  ASSERT_EQ(gif.failure, picture_viewer::LoadFailure::kNone);
  // The expected place below assumes a picture shown at its own size, so it must fit into 640x480.
  ASSERT_LE(gif.picture.width, 640);
  ASSERT_LE(gif.picture.height, 480);
  host.SetPictureViewer(picture_viewer::PictureForWindow);
  // The key is queued before Exec, which shows the picture until a key arrives and would otherwise
  // not return.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  EXPECT_EQ(host.Exec("fv.exe", "BILDER\\VESKAR.GIF"), 0);
  hosts::ScreenPixels shown = host.WindowPixels();
  // The picture is centred in the 640x480 area, which itself begins at (400, 160). One of 320x200
  // would start at 400 + 160 = 560 and 160 + 140 = 300.
  int left = 400 + (640 - gif.picture.width) / 2, top = 160 + (480 - gif.picture.height) / 2;
  int mismatches = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      int px = x - left, py = y - top;
      std::uint32_t want = 0;
      if (px >= 0 && py >= 0 && px < gif.picture.width && py < gif.picture.height) {
        // Each pixel takes four bytes, red, green, blue and alpha; the alpha is left out of the
        // comparison.
        const std::uint8_t* p = &gif.picture.rgba[static_cast<std::size_t>(py * gif.picture.width + px) * 4];
        want = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
      }
      mismatches += shown.rgb[hosts::PixelIndex(x, y, shown.width)] != want;
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_FALSE(host.KeyReady()) << "the key that ended the picture is the viewer's";
}

TEST_F(WindowFrames, AMissingPictureIsSaidInTheWindowAsTheViewerSaysIt) {
  WorkDir dir;
  host.SetPictureViewer(picture_viewer::PictureForWindow);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  // The option before the path does not appear in the message, which names the path alone.
  EXPECT_EQ(host.Exec("FV.EXE", "-m 101 BILDER\\AUTOREN\\NIEMAND.GIF"), 0);
  Snapshot said;
  said.cursorVisible = false;
  std::string lines[] = {"Bild nicht gefunden: BILDER\\AUTOREN\\NIEMAND.GIF", "Weiter mit einer Taste."};
  // Only the characters are filled in; the colours are those a new Snapshot starts with.
  for (int row = 0; row < 2; ++row)
    for (std::size_t i = 0; i < lines[row].size(); ++i)
      said.screen[static_cast<std::size_t>(row * 80) + i].ch = static_cast<std::uint8_t>(lines[row][i]);
  ExpectText(said, true, true);
  EXPECT_EQ(host.Exec("FOTO.EXE", "BILD.GIF"), 2) << "no other program runs in the window";
}

}  // namespace
