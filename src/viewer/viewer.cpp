#include "viewer/viewer.h"

#include <algorithm>
#include <string>

#include "console/fast_write.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "platform/cp437.h"
#include "viewer/document.h"

namespace viewer {

int TopLine = 1;
int BottomLine = 23;
int DrawnTopLine = 1;

namespace {

constexpr std::uint8_t kFrameAttr = 0x1F;
constexpr std::uint8_t kTextAttr = 0x3F;
constexpr int kWindowLines = 23;

constexpr std::string_view kHelpLine =
    "hoch und runter mit [↑ + ↓]     [POS1]-Anfang      [END]-Ende         [F10]-EXIT"_cp;
static_assert(kHelpLine.size() == 80);

enum Scan : std::uint8_t {
  kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kF10 = 0x44,
};

void ShowLine(int n) {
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
  if (count <= kWindowLines) return;
  switch (scan) {
    case kDown:
      if (BottomLine < count) SetWindow(TopLine + 1);
      break;
    case kUp:
      if (TopLine > 1) SetWindow(TopLine - 1);
      break;
    case kPgUp:
      SetWindow(TopLine > kWindowLines ? TopLine - kWindowLines : 1);
      break;
    case kPgDn:
      SetWindow(BottomLine < count - kWindowLines ? TopLine + kWindowLines : count - kWindowLines + 1);
      break;
    case kEnd:
      SetWindow(count - kWindowLines + 1);
      break;
    case kHome:
      SetWindow(1);
      break;
    default:
      break;
  }
}

}  // namespace

void ShowDocument(std::string_view caption, std::string_view fileName) {
  std::string title(caption), file(fileName);
  console::SetBackground(1);
  console::ClearScreen();
  console::FastWrite(40 - static_cast<int>(title.size()) / 2, 1, title, kFrameAttr);
  console::FastWrite(1, 25, kHelpLine, kFrameAttr);
  LoadDocumentFile(file);
  SetWindow(1);
  DrawnTopLine = 1;
  ShowWindow(std::min(DocumentLineCount, kWindowLines));
  for (;;) {
    if (TopLine != DrawnTopLine) {
      DrawnTopLine = TopLine;
      ShowWindow(BottomLine);
    }
    console::BiosKeyRead(console::LastBiosKey);
    std::uint8_t scan = console::BiosKeyScan(console::LastBiosKey);
    if (scan == kF10) break;
    Scroll(scan);
  }
  FreeDocument();
  console::SetBackground(0);
  console::ClearScreen();
}

}  // namespace viewer
