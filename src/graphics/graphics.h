// The graphics library: a 640x480 screen of 16 colours, drawn into the host's frame while the
// graphics mode is on. Coordinates are pixels from the top left corner; colours 0-15 of the
// VGA palette; texts are CP437.
#pragma once

#include <cstdint>
#include <string_view>

namespace graphics {

// Handed to InitGraph by reference: 0 asks it to detect the hardware, and it writes back the
// driver and mode it chose, which later calls pass again.
extern std::int16_t GraphicsDriver;
extern std::int16_t GraphicsMode;

inline constexpr std::int16_t kDetect = 0;
inline constexpr std::int16_t kVgaDriver = 1;
inline constexpr std::int16_t kVga640x480 = 1;

inline constexpr int kEmptyFill = 0;  // the background colour
inline constexpr int kSolidFill = 1;  // any other pattern fills solid too

inline constexpr int kBitmapFont = 0;
inline constexpr int kTriplexFont = 1;  // read from the driver path; the bitmap font if missing
inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;  // reads upwards
inline constexpr int kMaxTextSize = 10;

inline constexpr int kLeftText = 0;
inline constexpr int kCentreText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;

// Switches to graphics mode with a black screen and the default styles (colour 15, solid fill
// in 15, bitmap font, horizontal, size 1, left and top). The driver path is the folder of the
// font files, a DOS path such as "SYSTEM\". False, and no graphics mode, for a driver or mode
// that is not known.
bool InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view driverPath);
// Back to the text screen as it was before.
void CloseGraph();
void ClearDevice();
int GetMaxX();
int GetMaxY();

void SetColor(int colour);  // of outlines and text
void SetFillStyle(int pattern, int colour);
// A sector filled in the fill style and outlined in the colour. The radius counts along x; the
// height is corrected for the shape of the screen's pixels.
void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
// Filled in the fill style, with no outline; the corners belong to it.
void Bar(int left, int top, int right, int bottom);

// Sizes below 1 count as 1, above kMaxTextSize as kMaxTextSize.
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
// The point is where the text's box stands left, centred or right, and bottom, centred or top.
void OutTextXY(int x, int y, std::string_view text);

}  // namespace graphics
