// Charts kept as pictures: when VESKAR_CHARTS names a folder, each frame the terminal shows is
// also written there as a PNG, so a collector can keep or pass it on.
#pragma once

#include <string>

#include "platform/graphics_frame.h"

namespace platform {

inline constexpr char kChartsVariable[] = "VESKAR_CHARTS";

// Writes the frame into the folder as chart-<date>-<time>-<n>.png, under a name no file has
// yet. The path written, or "" when it could not be written; then nothing is left behind.
std::string SaveChart(const GraphicsFrame& frame, const std::string& folder);

// SaveChart into the folder VESKAR_CHARTS names, if it names one. A failure is passed over:
// the program goes on.
void ExportChart(const GraphicsFrame& frame);

}  // namespace platform
