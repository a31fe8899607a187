#include "pictures/frame_cells.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pictures {
namespace {

// A horizontal line (the texts drawn side by side at one height) or one vertical text: what
// moves as a whole.
struct Unit {
  std::vector<CellText> texts;  // at their wished places
  bool vertical = false;
  int drawn = 0;  // texts the frame drew for it
  int left = 0;   // first column and row it covers
  int top = 0;
  int width = 0;  // columns and rows it covers
  int height = 1;
};

class Grid {
 public:
  Grid(int columns, int rows) : columns_(columns), rows_(rows), taken_(columns * rows, false) {}

  bool Fits(const Unit& unit, int dx, int dy) const {
    if (unit.left + dx < 0 || unit.left + unit.width + dx > columns_) return false;
    if (unit.top + dy < 0 || unit.top + unit.height + dy > rows_) return false;
    for (const CellText& text : unit.texts)
      for (std::size_t i = 0; i < text.text.size(); ++i)
        if (taken_[Index(text, i, dx, dy)]) return false;
    return true;
  }

  void Take(const Unit& unit, int dx, int dy, std::vector<CellText>& placed) {
    for (CellText text : unit.texts) {
      for (std::size_t i = 0; i < text.text.size(); ++i)
        if (Inside(text, i, dx, dy)) taken_[Index(text, i, dx, dy)] = true;
      text.column += dx;
      text.row += dy;
      placed.push_back(text);
    }
  }

 private:
  static int At(const CellText& text, std::size_t i, int& row) {
    row = text.row + (text.vertical ? static_cast<int>(i) : 0);
    return text.column + (text.vertical ? 0 : static_cast<int>(i));
  }
  bool Inside(const CellText& text, std::size_t i, int dx, int dy) const {
    int row = 0;
    int column = At(text, i, row) + dx;
    return column >= 0 && column < columns_ && row + dy >= 0 && row + dy < rows_;
  }
  std::size_t Index(const CellText& text, std::size_t i, int dx, int dy) const {
    int row = 0;
    int column = At(text, i, row) + dx;
    return static_cast<std::size_t>(row + dy) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int columns_, rows_;
  std::vector<bool> taken_;
};

// Vertical texts hang from their top; below it there are as many rows as the longest needs.
std::vector<int> RowTops(const std::vector<machine::FrameText>& texts, int rows) {
  int longest = 0, top = machine::kFrameHeight;
  for (const machine::FrameText& text : texts)
    if (text.vertical && !text.text.empty()) {
      longest = std::max(longest, static_cast<int>(text.text.size()));
      top = std::clamp(text.top, 0, top);
    }
  int below = 0;
  if (longest > 0 && top > 0)
    below = std::min(rows - 1, std::max(longest, rows - top * rows / machine::kFrameHeight));
  std::vector<int> tops(static_cast<std::size_t>(rows) + 1);
  int above = rows - below;
  for (int r = 0; r <= rows; ++r)
    tops[static_cast<std::size_t>(r)] = below == 0 ? r * machine::kFrameHeight / rows
                                        : r <= above
                                            ? r * top / above
                                            : top + (r - above) * (machine::kFrameHeight - top) / below;
  return tops;
}

int RowAt(const std::vector<int>& tops, int y) {
  auto after = std::upper_bound(tops.begin(), tops.end() - 1, y);
  return std::max(0, static_cast<int>(after - tops.begin()) - 1);
}

int ColumnAt(int x, int columns) { return std::clamp(x * columns / machine::kFrameWidth, 0, columns - 1); }

CellText Wished(const machine::FrameText& text, const std::vector<int>& tops, int columns, int rows) {
  CellText cell{text.text, 0, 0, text.vertical, text.colour};
  if (text.vertical) {
    if (static_cast<int>(cell.text.size()) > rows) cell.text.resize(static_cast<std::size_t>(rows));
    int length = static_cast<int>(cell.text.size());
    cell.column = ColumnAt(text.left + text.width / 2, columns);
    cell.row = std::min(RowAt(tops, text.top), rows - length);
    return cell;
  }
  if (static_cast<int>(cell.text.size()) > columns) cell.text.resize(static_cast<std::size_t>(columns));
  int length = static_cast<int>(cell.text.size());
  if (text.justify == 0)
    cell.column = ColumnAt(text.left, columns);
  else if (text.justify == 2)
    cell.column = ColumnAt(text.left + text.width - 1, columns) - length + 1;
  else
    cell.column = static_cast<int>(
        std::lround((text.left + text.width / 2.0) * columns / machine::kFrameWidth - length / 2.0));
  cell.column = std::clamp(cell.column, 0, columns - length);
  cell.row = RowAt(tops, text.top + text.height / 2);
  return cell;
}

void Span(Unit& unit) {
  int right = 0, bottom = 0;
  unit.left = unit.top = 1 << 20;
  for (const CellText& text : unit.texts) {
    int length = static_cast<int>(text.text.size());
    unit.left = std::min(unit.left, text.column);
    unit.top = std::min(unit.top, text.row);
    right = std::max(right, text.column + (text.vertical ? 1 : length));
    bottom = std::max(bottom, text.row + (text.vertical ? length : 1));
  }
  unit.width = right - unit.left;
  unit.height = bottom - unit.top;
}

// Texts drawn one after another at the same height form one line.
std::vector<Unit> Units(const std::vector<machine::FrameText>& texts, const std::vector<int>& tops,
                        int columns, int rows) {
  std::vector<Unit> units;
  std::optional<int> lineCentre;
  for (const machine::FrameText& text : texts) {
    if (text.text.empty()) continue;
    int centre = text.top + text.height / 2;
    if (text.vertical || !lineCentre || *lineCentre != centre || units.back().vertical) units.emplace_back();
    lineCentre = text.vertical ? std::nullopt : std::optional<int>(centre);
    Unit& unit = units.back();
    unit.vertical = text.vertical;
    CellText wished = Wished(text, tops, columns, rows);
    // Blanks between the texts of a line, so the art does not show through them; a text that
    // the narrower cells would put into the one before it follows it.
    if (!unit.vertical && !unit.texts.empty()) {
      const CellText& last = unit.texts.back();
      int end = last.column + static_cast<int>(last.text.size());
      wished.column = std::max(wished.column, end);
      auto room = static_cast<std::size_t>(std::max(columns - wished.column, 0));
      if (wished.text.size() > room) wished.text.resize(room);
      if (wished.column > end && !wished.text.empty())
        unit.texts.push_back({std::string(static_cast<std::size_t>(wished.column - end), ' '), end, last.row,
                              false, last.colour});
    }
    if (!wished.text.empty()) unit.texts.push_back(wished);
    ++unit.drawn;
  }
  for (Unit& unit : units) Span(unit);
  return units;
}

// Units whose wished cells no other unit wishes for keep their places whatever comes. Lines
// that go on from the one before count for nothing here: they give way, as the run they are in
// moves on around what stands.
std::vector<bool> Alone(const std::vector<Unit>& units, const std::vector<bool>& continuing, int columns,
                        int rows) {
  std::vector<int> wishes(static_cast<std::size_t>(columns * rows), 0);
  auto each = [&](const Unit& unit, auto visit) {
    for (const CellText& text : unit.texts)
      for (int i = 0; i < static_cast<int>(text.text.size()); ++i) {
        int column = text.column + (text.vertical ? 0 : i), row = text.row + (text.vertical ? i : 0);
        if (column >= 0 && column < columns && row >= 0 && row < rows) visit(row * columns + column);
      }
  };
  for (std::size_t i = 0; i < units.size(); ++i)
    if (!continuing[i]) each(units[i], [&](int cell) { ++wishes[static_cast<std::size_t>(cell)]; });
  std::vector<bool> alone;
  for (std::size_t i = 0; i < units.size(); ++i) {
    bool mine = !continuing[i];
    each(units[i], [&](int cell) { mine = mine && wishes[static_cast<std::size_t>(cell)] == 1; });
    alone.push_back(mine);
  }
  return alone;
}

// The nearest free place: rows (for a line) or columns (for a vertical text) to either side,
// below or right first.
std::optional<std::pair<int, int>> Nearest(const Grid& grid, const Unit& unit, int limit) {
  for (int distance = 0; distance < limit; ++distance)
    for (int step : {distance, -distance}) {
      int dx = unit.vertical ? step : 0, dy = unit.vertical ? 0 : step;
      if (grid.Fits(unit, dx, dy)) return std::pair{dx, dy};
    }
  return std::nullopt;
}

// A line drawn right after one like it (as wide, at the same column, of as many texts) and
// at most a row below it goes on from it, as the entries of a legend do.
std::vector<bool> Continuing(const std::vector<Unit>& units) {
  std::vector<bool> continuing(units.size(), false);
  for (std::size_t i = 1; i < units.size(); ++i) {
    const Unit &unit = units[i], &before = units[i - 1];
    continuing[i] = !unit.vertical && !before.vertical && unit.left == before.left &&
                    unit.drawn == before.drawn && unit.top <= before.top + 1;
  }
  return continuing;
}

// Where the lines of a run go: one below the other, then on in a column beside them.
struct Run {
  int top = 0;
  int dx = 0;
  int width = 0;
  int row = 0;
};

}  // namespace

FrameCells LayOutFrameCells(const std::vector<machine::FrameText>& texts, int columns, int rows) {
  FrameCells cells;
  cells.rowTops = RowTops(texts, rows);
  std::vector<Unit> units = Units(texts, cells.rowTops, columns, rows);
  std::vector<bool> continuing = Continuing(units);
  std::vector<bool> alone = Alone(units, continuing, columns, rows);
  Grid grid(columns, rows);
  for (std::size_t i = 0; i < units.size(); ++i)
    if (alone[i]) grid.Take(units[i], 0, 0, cells.texts);
  Run run;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& unit = units[i];
    if (alone[i]) {
      run = Run{unit.top, 0, unit.width, unit.top};
      continue;
    }
    std::optional<std::pair<int, int>> place;
    if (continuing[i] && grid.Fits(unit, run.dx, run.row + 1 - unit.top)) {
      place = std::pair{run.dx, run.row + 1 - unit.top};
    } else if (continuing[i] && grid.Fits(unit, run.dx + run.width + 1, run.top - unit.top)) {
      run.dx += run.width + 1;
      run.width = 0;
      place = std::pair{run.dx, run.top - unit.top};
    } else {
      place = Nearest(grid, unit, unit.vertical ? columns : rows);
      if (place) run = Run{unit.top + place->second, place->first, 0, unit.top + place->second};
    }
    if (!place) place = std::pair{0, 0};  // no room anywhere: over the others
    grid.Take(unit, place->first, place->second, cells.texts);
    run.width = std::max(run.width, unit.width);
    run.row = unit.top + place->second;
  }
  return cells;
}

}  // namespace pictures
