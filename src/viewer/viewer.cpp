/*
 * Shows one document between a title row and a help row, from loading it into the shared table to
 * freeing it when F10 ends the key loop. Scroll only moves the window's bounds; the loop redraws
 * when TopLine differs from DrawnTopLine, so a key that moves nothing draws nothing.
 */
#include "viewer/viewer.h"

#include <algorithm>
#include <string>

#include "console/fast_write.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "cp437/cp437.h"
#include "viewer/document.h"

namespace viewer {
namespace {

int TopLine = 1;
int BottomLine = 23;
int DrawnTopLine = 1;

constexpr std::uint8_t kFrameAttr = console::Attribute(console::kWhite, console::kBlue);
constexpr std::uint8_t kTextAttr = console::Attribute(console::kWhite, console::kCyan);
constexpr int kWindowLines = 23;

constexpr std::string_view kHelpLine =
    "hoch und runter mit [↑ + ↓]     [POS1]-Anfang      [END]-Ende         [F10]-EXIT"_cp;
static_assert(kHelpLine.size() == 80);

void ShowLine(int n) {
  // TopLine lands on row 2 and BottomLine on row 24, between the title and the help line.
  console::FastWrite(1, n - TopLine + 2, std::string_view(DocumentLines[n]->text, kLineWidth), kTextAttr);
}

void ShowWindow(int last) {
  for (int n = TopLine; n <= last; ++n) ShowLine(n);
}

void SetWindow(int top) {
  TopLine = top;
  BottomLine = top + kWindowLines - 1;
}

// A document that fits the window does not scroll.
void Scroll(std::uint8_t scan) {
  int count = DocumentLineCount;
  // Without this, End in a document of 10 lines would set TopLine to -12 and index before the
  // table.
  if (count <= kWindowLines) return;
  switch (scan) {
    case console::kScanDown:
      if (BottomLine < count) SetWindow(TopLine + 1);
      break;
    case console::kScanUp:
      if (TopLine > 1) SetWindow(TopLine - 1);
      break;
    case console::kScanPgUp: SetWindow(TopLine > kWindowLines ? TopLine - kWindowLines : 1); break;
    case console::kScanPgDn:
      // The last page is always full: of 50 lines, 1 to 23 is followed by 24 to 46, then by 28 to
      // 50.
      SetWindow(BottomLine < count - kWindowLines ? TopLine + kWindowLines : count - kWindowLines + 1);
      break;
    case console::kScanEnd: SetWindow(count - kWindowLines + 1); break;
    case console::kScanHome: SetWindow(1); break;
    default: break;
  }
}

}  // namespace

void ShowDocument(std::string_view caption, std::string_view fileName) {
  std::string title(caption), file(fileName);
  console::SetBackground(console::kBlue);
  console::ClearScreen();
  // Centres the title: 21 characters start at column 30.
  console::FastWrite(40 - static_cast<int>(title.size()) / 2, 1, title, kFrameAttr);
  console::FastWrite(1, 25, kHelpLine, kFrameAttr);
  LoadDocumentFile(file);
  SetWindow(1);
  DrawnTopLine = 1;
  // BottomLine is 23 even for a shorter document, whose missing lines have no block to draw.
  ShowWindow(std::min(DocumentLineCount, kWindowLines));
  for (;;) {
    if (TopLine != DrawnTopLine) {
      DrawnTopLine = TopLine;
      ShowWindow(BottomLine);
    }
    console::BiosKeyRead(console::LastBiosKey);
    std::uint8_t scan = console::BiosKeyScan(console::LastBiosKey);
    if (scan == console::kScanF10) break;
    Scroll(scan);
  }
  FreeDocument();
  console::SetBackground(console::kBlack);
  console::ClearScreen();
}

}  // namespace viewer
