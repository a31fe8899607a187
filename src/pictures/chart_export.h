// Charts kept as pictures: when VESKAR_CHARTS names a folder, each frame the terminal shows is
// also written there as a PNG, so a collector can keep or pass it on.
#pragma once

#include <string>

#include "machine/graphics_frame.h"

namespace pictures {

inline constexpr char kChartsVariable[] = "VESKAR_CHARTS";

struct SavedChart {
  std::string path;  // "" when nothing could be written; then nothing is left behind
  int error = 0;     // the host's errno value why not
};

// Writes the frame into the folder as chart-<date>-<time>-<n>.png, under a name no file has
// yet.
SavedChart SaveChart(const machine::GraphicsFrame& frame, const std::string& folder);

// SaveChart into the folder VESKAR_CHARTS names, if it names one. A failure does not stop the
// program: the charts still show, and the first failure is kept for TakeChartExportMessage.
void ExportChart(const machine::GraphicsFrame& frame);

// The line to show once the program has ended when a chart could not be kept: the folder and
// the reason. "" when there is none, and after it was taken once.
std::string TakeChartExportMessage();

}  // namespace pictures
