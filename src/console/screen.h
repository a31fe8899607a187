// The 80x25 colour text screen: cursor, current colours, writing with wrap and scroll.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colors.h"

namespace console {

inline constexpr int kNormalForeground = kLightGray;
inline constexpr int kNormalBackground = kBlack;

void ClearScreen();
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void WriteText(std::string_view text);
void WriteLineBreak();
void InsertRow();
void ClearToRowEnd();
void SetForeground(int color);
void SetBackground(int color);
void CursorOn();
void CursorOff();

// Sets up the console at start-up: the whole screen is the writing area.
void InitConsole();

}  // namespace console
