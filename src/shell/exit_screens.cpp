/*
 * Plays and draws the end of a session. ConfirmExit asks its question, plays a run of tones and
 * reports the answer to its caller. ShowClosingScreen draws a fixed text box, waits for a key or
 * click, scrolls the box away and halts the process, so nothing after it runs. The box is written
 * from top to bottom as rows of exactly 80 columns without line breaks, and relies on the cursor
 * moving to the next row by itself.
 */
#include "shell/exit_screens.h"

#include <string>

#include "console/colored.h"
#include "console/colors.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace shell {
namespace {

using console::kBlink;
using console::Repeat;
using console::WriteColored;
using enum console::Color;

struct Tone {
  int hertz;
  int milliseconds;
};

// Climbs to 900 Hz and falls back. The 17 tones last 350 ms, and with the 5 ms pause after each
// the whole run takes about 435 ms.
constexpr Tone kExitTones[] = {
    {100, 20}, {200, 20}, {300, 20}, {400, 20}, {500, 30}, {600, 20}, {700, 20}, {800, 20}, {900, 20},
    {800, 20}, {700, 20}, {600, 20}, {500, 20}, {400, 20}, {300, 20}, {200, 20}, {100, 20},
};

constexpr int kFrame = kLightCyan;

// Only rows 3 to 23 are asked for while drawing, and the first entry with a matching row wins.
struct BodyRow {
  int row;
  int color;
  std::string_view text;  // centred in the 76 columns of the box
};

constexpr BodyRow kBodyRows[] = {
    {4, kWhite, "Die Datenverwaltung für die Science Fiction-Serien"_cp},
    {6, kYellow, "Kaden Vorlix"_cp},
    {7, kYellow, "&"_cp},
    {8, kYellow, "Zemir"_cp},
    {11, kWhite, "Idee, Entwurf und Programmierung"_cp},
    {12, kYellow, "die VESKAR-Werkstatt für Sammler von Heftromanen"_cp},
    {16, kWhite, "VESKAR darf frei kopiert und weitergegeben werden, solange das Programm"_cp},
    {17, kWhite, "vollständig und unverändert bleibt. Für Schäden durch den Gebrauch wird"_cp},
    {18, kWhite, "keine Haftung übernommen. Alle Titel, Namen und Texte der Kataloge sind"_cp},
    {19, kWhite, "erfunden; Ähnlichkeiten mit wirklichen Serien wären rein zufällig."_cp},
    {22, kYellow, "(c) 2026 VESKAR-Werkstatt - alle Rechte an Programm und Daten vorbehalten"_cp},
};

// Centred with the odd blank on the right: row 4 has 13 blanks on each side, row 7 37 and 38.
std::string Centered76(std::string_view text) {
  // The text must not exceed 76 characters, or this unsigned subtraction wraps to a huge width.
  // "Zemir" gets (76 - 5) / 2 = 35 blanks on the left and 36 on the right.
  std::size_t left = (76 - text.size()) / 2;
  std::string line = std::string(left, ' ') + std::string(text);
  line.resize(76, ' ');
  return line;
}

void WriteBodyRow(int row) {
  for (const BodyRow& body : kBodyRows) {
    if (body.row != row) continue;
    WriteColored(kFrame, kBlue, " ║"_cp);
    WriteColored(body.color, kBlue, Centered76(body.text));
    WriteColored(kFrame, kBlue, "║ "_cp);
    return;
  }
  // Rows without an entry, such as 5, still need their 76 blanks to keep the frame aligned.
  WriteColored(kFrame, kBlue, std::string(" ║"_cp) + std::string(76, ' ') + std::string("║ "_cp));
}

void DrawClosingScreen() {
  console::ClearScreen();
  WriteColored(kBlue, kBlack, Repeat("▄"_cp, 80));
  WriteColored(kFrame, kBlue, " ╔═["_cp);
  WriteColored(kLightGreen + kBlink, kBlue, "■"_cp);
  WriteColored(kFrame, kBlue, "]" + Repeat("═"_cp, 24));
  // The row fills 80 columns only with a three-character version: 30 before this piece, 20 in it
  // and 30 after it.
  WriteColored(kBlue, kCyan, " VESKAR Version " VESKAR_VERSION " ");
  WriteColored(kFrame, kBlue, Repeat("═"_cp, 28) + std::string("╗ "_cp));
  for (int row = 3; row <= 23; ++row) WriteBodyRow(row);
  WriteColored(kBlue, kBlack, Repeat("▀"_cp, 80));
  // The cursor has moved on to row 25. Going back to row 24 and inserting there pushes the half
  // blocks down to the bottom row, which would scroll the screen if all its 80 columns were
  // written directly.
  console::MoveCursor(1, console::CursorRow() - 1);
  console::InsertRow();
  WriteColored(kFrame, kBlue, std::string(" ╚"_cp) + Repeat("═"_cp, 76) + std::string("╝ "_cp));
}

void WaitForKeyOrClick() {
  for (;;) {
    console::PollMouse();
    if (console::MouseButtons == 1) return;
    if (console::KeyAvailable()) {
      // Takes the key out of the buffer, so it is not left for the next reader.
      console::ReadKeyByte();
      return;
    }
  }
}

}  // namespace

bool ConfirmExit() {
  console::MoveCursor(1, 25);
  WriteColored(kYellow, kBlue, " VESKAR V" VESKAR_VERSION " wirklich beenden?");
  WriteColored(kLightMagenta, kBlue, " J/N");
  for (const Tone& tone : kExitTones) {
    machine::ToneOn(tone.hertz);
    machine::Pause(tone.milliseconds);
    machine::ToneOff();
    machine::Pause(5);
  }
  // Keys are read only once the tones are over; anything but J or N, in either case, is ignored.
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    if (key == 'J') return true;
    if (key == 'N') return false;
  }
}

void ShowClosingScreen() {
  console::MouseHide();
  DrawClosingScreen();
  WaitForKeyOrClick();
  // Comes after the wait, which still polls the mouse.
  console::ReleaseMouse();
  // 27 line breaks exceed the 25 rows, so the box leaves the screen completely, in about 27 * 17 =
  // 459 ms.
  for (int i = 0; i < 27; ++i) {
    console::WriteLineBreak();
    machine::Pause(17);
  }
  console::ClearScreen();
  console::CursorOn();
  machine::Halt(0);
}

}  // namespace shell
