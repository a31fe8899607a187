// The two charts of a statistics run, drawn in graphics mode.
#pragma once

namespace statistics {

// The pie chart, then the bar chart, each until Esc; back in text mode afterwards.
void DrawStatisticsCharts();

// The pie sets each entry's share and angle, which the bars read.
void DrawPieChart();
void DrawBarChart();

}  // namespace statistics
